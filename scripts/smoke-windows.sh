#!/usr/bin/env bash
# make smoke-windows: the installer run silently into a Wine prefix of its own; the trainer
# started under Xvfb with a task file on its command line, a move made, the About window
# opened, screenshots taken; litrion-tool.exe's answers compared byte for byte with the Linux
# tool's; a silent uninstall.
# Usage: smoke-windows.sh [windows-build-folder] [linux-build-folder]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m "${1:-$here/build-win}")
linux_tool=$(realpath -m "${2:-$here/build}")/bin/litrion-tool
"$here/scripts/install-deps.sh" wine wine64 xvfb xdotool imagemagick
version=$(cat "$build/version.txt")
setup=$build/Litrion-$version-setup.exe
out=$build/smoke
mkdir -p "$out"

export WINEPREFIX=$out/prefix WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml=
rm -rf "$WINEPREFIX"
export DISPLAY=:${SMOKE_DISPLAY:-57}
Xvfb "$DISPLAY" -screen 0 1280x1024x24 -nolisten tcp & xvfb=$!
trap 'wineserver -k 2>/dev/null || true; kill $xvfb 2>/dev/null || true' EXIT
fail() { echo "smoke-windows: $*" >&2; exit 1; }

echo "== install"
wine "$setup" /S
installed="$WINEPREFIX/drive_c/Program Files/Litrion"
for f in bin/litrion.exe bin/litrion-tool.exe bin/Qt6Widgets.dll plugins/platforms/qwindows.dll \
         translations/qtbase_ru.qm share/litrion/tasks/01-4-3-2.ltsk uninstall.exe; do
    [ -f "$installed/$f" ] || fail "the installer did not lay out $f"
done
wine reg query 'HKLM\Software\Classes\.ltsk' | grep -q Litrion.Task || fail ".ltsk is not registered"
wine reg query 'HKLM\Software\Classes\.lprg' | grep -q Litrion.Algorithm || fail ".lprg is not registered"

echo "== the trainer, a task from its command line"
cd "$here/data/tasks"
wine 'C:\Program Files\Litrion\bin\litrion.exe' 01-4-3-2.ltsk & trainer=$!
# The first window whose title has the text, waited for up to the given seconds.
window_named() {
    local found
    for _ in $(seq "$2"); do
        found=$(xdotool search --name "$1" 2>/dev/null | head -n 1) && [ -n "$found" ] && { echo "$found"; return 0; }
        sleep 1
    done
    import -display "$DISPLAY" -window root "$out/no-window.png"
    return 1
}
window=$(window_named '01-4-3-2' 90) || fail "no window names the task"
sleep 2
import -display "$DISPLAY" -window root "$out/trainer-start.png"
xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window"
xdotool key --window "$window" 1
sleep 2
import -display "$DISPLAY" -window root "$out/trainer-move.png"
cmp -s "$out/trainer-start.png" "$out/trainer-move.png" && fail "a move changed nothing on the screen"

echo "== the About window, its title from the version resource"
# Alt alone opens the menu bar; Left wraps round to «Справка», whose first item is «О программе».
xdotool key --window "$window" alt
sleep 1
xdotool key --window "$window" Left Down Return
window_named 'О программе' 20 >/dev/null || fail "the About window did not open"
sleep 2
import -display "$DISPLAY" -window root "$out/about.png"
kill "$trainer" 2>/dev/null || true
wineserver -k 2>/dev/null || true

echo "== litrion-tool.exe against the Linux tool"
tool='C:\Program Files\Litrion\bin\litrion-tool.exe'
# Answers on standard output and standard error, byte for byte; a Cyrillic file name tests the
# command line's UTF-16.
cp 01-4-3-2.ltsk "$out/задача.ltsk"
same() {
    local name=$1; shift
    local code=0
    (cd "$here" && wine "$tool" "$@") > "$out/$name-windows.out" 2> "$out/$name-windows.err" || code=$?
    echo "$code" > "$out/$name-windows.code"
    code=0
    (cd "$here" && "$linux_tool" "$@") > "$out/$name-linux.out" 2> "$out/$name-linux.err" || code=$?
    echo "$code" > "$out/$name-linux.code"
    for part in out err code; do
        cmp "$out/$name-windows.$part" "$out/$name-linux.$part" || fail "litrion-tool.exe $* answered differently ($part)"
    done
}
same solve solve data/tasks/01-4-3-2.ltsk --target 2
same solve-json solve data/tasks/07-8-5-3-4.ltsk --json
same grade grade data/tasks/07-8-5-3-4.ltsk data/answers
same version --version
(cd "$out" && wine "$tool" solve задача.ltsk --target 2 > cyrillic-windows.out) || fail "litrion-tool.exe did not read задача.ltsk"
cmp "$out/cyrillic-windows.out" "$out/solve-linux.out" || fail "litrion-tool.exe solved задача.ltsk differently"

echo "== uninstall"
# The uninstaller runs from a copy of itself and returns at once, so the prefix is waited for.
# (Kept in place with "_?=" and the path under Program Files, it removed nothing under Wine.)
wine 'C:\Program Files\Litrion\uninstall.exe' /S
wineserver -w
[ ! -e "$installed/bin" ] || fail "the uninstaller left the programs"
! wine reg query 'HKLM\Software\Classes\.ltsk' >/dev/null 2>&1 || fail "the uninstaller left .ltsk registered"
echo "smoke-windows: passed; screenshots in $out"
