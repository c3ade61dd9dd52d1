#!/usr/bin/env bash
# make smoke-windows: the Windows build as a pupil and a teacher meet it, under Wine with a
# Russian locale on an X display of its own. The programs' headers (graphical trainer,
# console tool), manifests, version records and icons; the installer for one user (the
# default) and for all users (/ALLUSERS), each upgraded over itself, refused while the trainer
# runs, and removed; the trainer's About window read, a move made and its effect read, a
# save through the Windows file code read back byte for byte; litrion-tool.exe's answers
# against the Linux tool's. Everything it writes stays in its folder (Wine's prefix, its home,
# caches and temporary files); the prefix is removed at the end.
# Usage: smoke-windows.sh [windows-build-folder] [linux-build-folder]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m "${1:-$here/build-win}")
linux_tool=$(realpath -m "${2:-$here/build}")/bin/litrion-tool
"$here/scripts/install-deps.sh" wine wine64 xvfb xdotool imagemagick tesseract-ocr tesseract-ocr-rus \
    binutils-mingw-w64-x86-64 icoutils locales
version=$(cat "$build/version.txt")
setup=$build/Litrion-$version-setup.exe
out=$build/smoke
shots=$out/shots
rm -rf "$out"
mkdir -p "$out/home" "$out/tmp" "$out/locale" "$shots"
fail() { echo "smoke-windows: $*" >&2; exit 1; }

# Nothing outside the folder: Wine's prefix, the home it links the user's folders to, the
# caches, the temporary files, and no menu entries for the Linux desktop.
real_home=$HOME
export HOME=$out/home XDG_CONFIG_HOME=$out/home/.config XDG_DATA_HOME=$out/home/.local/share \
    XDG_CACHE_HOME=$out/home/.cache TMPDIR=$out/tmp
export WINEPREFIX=$out/prefix WINEDEBUG=-all WINEDLLOVERRIDES='mscoree,mshtml=;winemenubuilder.exe=d'
touch "$out/started"
# A Russian Windows: Wine takes its locale and code pages from the Linux one, compiled here.
localedef -i ru_RU -f UTF-8 "$out/locale/ru_RU.UTF-8" 2>/dev/null || [ -d "$out/locale/ru_RU.UTF-8" ] \
    || fail "the Russian locale cannot be compiled"
export LOCPATH=$out/locale
wine() { LANG=ru_RU.UTF-8 LC_ALL=ru_RU.UTF-8 command wine "$@"; }
wineboot() { LANG=ru_RU.UTF-8 LC_ALL=ru_RU.UTF-8 command wineboot "$@"; }

# A display nobody else uses: the server picks a free number and says which.
Xvfb -displayfd 5 -screen 0 1280x1024x24 -nolisten tcp 5>"$out/display" 2>"$out/xvfb.log" & xvfb=$!
cleanup() {
    wineserver -k 2>/dev/null || true
    kill "$xvfb" 2>/dev/null || true
    rm -rf "$WINEPREFIX"
}
trap cleanup EXIT
for _ in $(seq 50); do [ -s "$out/display" ] && break; sleep 0.1; done
export DISPLAY=:$(cat "$out/display")
wineboot -i >/dev/null 2>&1
user=$(wine cmd /c 'echo %USERNAME%' 2>/dev/null | tr -d '\r')
profile="$WINEPREFIX/drive_c/users/$user"

shot() { import -display "$DISPLAY" -window root "$shots/$1.png"; }
# The text of a window as the OCR reads it, into $out/NAME.txt. It may read a Latin
# capital as the Cyrillic one that looks the same: the checks take either.
window_text() {
    local X Y WIDTH HEIGHT SCREEN WINDOW
    eval "$(xdotool getwindowgeometry --shell "$2")"
    import -display "$DISPLAY" -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage -resize 300% \
        -colorspace Gray -depth 8 "$out/ocr.png"
    tesseract "$out/ocr.png" - -l rus+eng --psm 11 2>/dev/null > "$out/$1.txt" || true
}
# The first window whose title has the text, waited for up to the given seconds.
window_named() {
    local found
    for _ in $(seq "$2"); do
        found=$(xdotool search --name "$1" 2>/dev/null | head -n 1) && [ -n "$found" ] && { echo "$found"; return 0; }
        sleep 1
    done
    shot "no-window"
    return 1
}

echo "== the programs' headers and resources"
check_resources() {
    local exe=$1 subsystem=$2 name=$3 description=$4
    local headers
    headers=$(x86_64-w64-mingw32-objdump -p "$exe")
    grep -q "^Subsystem.*($subsystem)" <<<"$headers" || fail "$name is not a $subsystem program"
    wrestool -x --raw -t 24 "$exe" > "$out/$name.manifest" || fail "$name has no manifest"
    for want in 'PerMonitorV2' '>UTF-8</activeCodePage>' 'Microsoft.Windows.Common-Controls' 'asInvoker'; do
        grep -qF "$want" "$out/$name.manifest" || fail "$name's manifest lacks $want"
    done
    wrestool -x --raw -t 16 "$exe" > "$out/$name.version"
    python3 - "$out/$name.version" "$name.exe" "$description" <<'PY' || fail "$name's version record is incomplete"
import sys
text = open(sys.argv[1], "rb").read().decode("utf-16-le", "replace")
def value(key):
    at = text.find(key + "\0")
    if at < 0:
        return None
    rest = text[at + len(key):].lstrip("\0")
    return rest[:rest.find("\0")]
wanted = {"OriginalFilename": sys.argv[2], "InternalName": sys.argv[2][:-4], "FileDescription": sys.argv[3]}
for key in ("CompanyName", "LegalCopyright", "ProductName", "FileVersion"):
    if not value(key):
        sys.exit(f"{key} is missing")
for key, expected in wanted.items():
    if value(key) != expected:
        sys.exit(f"{key} is {value(key)!r}, not {expected!r}")
PY
    wrestool -x -t 14 "$exe" > "$out/$name.ico"
    local sizes
    sizes=$(icotool -l "$out/$name.ico")
    for size in 16 24 32 48 256; do
        grep -q -- "--width=$size " <<<"$sizes" || fail "$name's icon has no $size px image"
    done
}
dist=$build/Litrion-$version
grep -q '^!define TRAINER_DESCRIPTION' "$build/installer-defines.nsh" || fail "no installer-defines.nsh"
trainer_description=$(sed -n 's/^!define TRAINER_DESCRIPTION "\(.*\)"$/\1/p' "$build/installer-defines.nsh")
tool_description=$(sed -n 's/^!define TOOL_DESCRIPTION "\(.*\)"$/\1/p' "$build/installer-defines.nsh")
check_resources "$dist/bin/litrion.exe" "Windows GUI" litrion "$trainer_description"
check_resources "$dist/bin/litrion-tool.exe" "Windows CUI" litrion-tool "$tool_description"
for f in "$dist"/bin/*.exe "$dist"/bin/*.dll "$dist"/plugins/*/*.dll; do
    sections=$(x86_64-w64-mingw32-objdump -h "$f")
    ! grep -q '\.debug_' <<<"$sections" || fail "$(basename "$f") keeps debug sections"
done

echo "== the same folder gives the same installer and archive"
epoch=$(stat -c %Y "$dist/bin/litrion.exe")
for f in "$dist"/bin/*.exe "$dist"/bin/*.dll "$dist"/plugins/*/*.dll; do
    stamp=$(TZ=UTC x86_64-w64-mingw32-objdump -p "$f" | sed -n 's/^Time\/Date\t*//p' | head -n 1)
    [ "$(TZ=UTC date -d "$stamp" +%s)" = "$epoch" ] || fail "$(basename "$f") is stamped $stamp, not with the last commit's date"
done
"$here/scripts/pack-windows.sh" "$dist" "$build/installer-defines.nsh" "$out/again.zip" "$out/again-setup.exe"
cmp "$out/again.zip" "$build/Litrion-$version-portable.zip" || fail "the portable archive differs when packed again"
cmp "$out/again-setup.exe" "$setup" || fail "the installer differs when made again"

per_user="$profile/AppData/Local/Programs/Litrion"
all_users="$WINEPREFIX/drive_c/Program Files/Litrion"
menu_user="$profile/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Литрион"
menu_all="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Литрион"
laid_out() {
    for f in bin/litrion.exe bin/litrion-tool.exe bin/Qt6Widgets.dll plugins/platforms/qwindows.dll \
             translations/qtbase_ru.qm share/litrion/tasks/01-4-3-2.ltsk share/doc/litrion/manual/index.html \
             licenses/Litrion-GPL-3.txt licenses/Qt-LGPL-3.txt uninstall.exe; do
        [ -f "$1/$f" ] || fail "the installer did not lay out $f in $1"
    done
    for entry in Литрион 'Литрион — проверка работ' Руководство 'Командная строка litrion-tool'; do
        [ -f "$2/$entry.lnk" ] || fail "no Start-menu entry «$entry» in $2"
    done
}
registered() {  # HIVE: the file kinds and the uninstall entry are there
    local kinds
    kinds=$(wine reg query "$1\\Software\\Classes\\.ltsk" 2>/dev/null; wine reg query "$1\\Software\\Classes\\.lprg" 2>/dev/null)
    grep -q Litrion.Task <<<"$kinds" && grep -q Litrion.Algorithm <<<"$kinds" || return 1
    wine reg query "$1\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Litrion" /v InstallLocation >/dev/null 2>&1
}
uninstall() {
    # The uninstaller runs from a copy of itself and returns at once: the prefix is waited for.
    wine "$1\\uninstall.exe" /S
    wineserver -w
}

echo "== install for the current user (the default), then upgrade over it"
wine "$setup" /S
laid_out "$per_user" "$menu_user"
registered HKCU || fail "the per-user install did not register under HKCU"
! registered HKLM || fail "the per-user install wrote HKLM"
[ ! -e "$all_users" ] || fail "the per-user install wrote to Program Files"
wine "$setup" /S /TOOLINPATH
laid_out "$per_user" "$menu_user"
! registered HKLM || fail "the upgrade of a per-user install went to all users"
win_per_user='C:\users\'"$user"'\AppData\Local\Programs\Litrion'
# The tools' folder in the user's PATH, at the teacher's choice: the tool answers by its name.
path=$(wine reg query 'HKCU\Environment' /v Path)
grep -qF "$win_per_user\bin" <<<"$path" || fail "/TOOLINPATH did not put the folder in the user's PATH"
wineserver -w
answer=$(cd "$out" && wine cmd /c 'litrion-tool --version' </dev/null | tr -d '\r' | head -n 1)
[ "$answer" = "litrion-tool $version" ] || fail "litrion-tool is not found by its name: $answer"

echo "== the trainer from its Start-menu entry, a task from its command line"
cd "$here/data/tasks"
wine "$win_per_user\\bin\\litrion.exe" 01-4-3-2.ltsk & trainer=$!
window=$(window_named '01-4-3-2' 90) || fail "no window names the task"
sleep 3
shot trainer-start
# A graphical program: no console window beside it.
! xdotool search --name 'litrion.exe' >/dev/null 2>&1 || fail "a console window opened with the trainer"

echo "== files are not replaced while the trainer runs"
before=$(stat -c %Y "$per_user/bin/litrion.exe")
code=0; wine "$setup" /S || code=$?
[ "$code" -ne 0 ] || fail "the installer replaced the files of a running trainer"
[ "$(stat -c %Y "$per_user/bin/litrion.exe")" = "$before" ] || fail "the installer touched a running trainer's files"

echo "== a move and its effect"
xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window"
window_text before-move "$window"
xdotool key --window "$window" 1
sleep 2
shot trainer-move
window_text after-move "$window"
# The move is listed beside its button, and the status line counts it.
[ "$(grep -Ec 'Наполни (A|А)' "$out/before-move.txt")" = 1 ] || fail "OCR of the window failed: $out/before-move.txt"
[ "$(grep -Ec 'Наполни (A|А)' "$out/after-move.txt")" = 2 ] || fail "the steps do not list the move: $out/after-move.txt"
grep -q 'ходов: 1' "$out/after-move.txt" || fail "the status line does not count one move: $out/after-move.txt"

echo "== the About window's version, from the version record"
xdotool key --window "$window" alt
sleep 1
xdotool key --window "$window" Left Down Return
about=$(window_named 'О программе' 20) || fail "the About window did not open"
sleep 2
shot about
window_text about "$about"
grep -qF "Литрион $version" "$out/about.txt" || fail "the About window does not say «Литрион $version»"
xdotool key --window "$about" Return
sleep 1

echo "== a save through the Windows file code, read back"
xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window"
windows_before=$(xdotool search --onlyvisible --name '' 2>/dev/null | sort)
# «Файл», its second item «Сохранить алгоритм».
xdotool key --window "$window" alt
sleep 1
xdotool key --window "$window" Down Down Return
dialog=
for _ in $(seq 20); do
    dialog=$(comm -13 <(echo "$windows_before") <(xdotool search --onlyvisible --name '' 2>/dev/null | sort) | tail -n 1)
    [ -z "$dialog" ] || break
    sleep 1
done
[ -n "$dialog" ] || fail "no save dialog"
sleep 2
shot save-dialog
window_text save-dialog "$dialog"
# The system's own dialog, not Qt's: Explorer's tree of places.
grep -q 'Корзина' "$out/save-dialog.txt" || fail "the save dialog is not the system's: $out/save-dialog.txt"
# The file name box has the focus, with the task's name in it.
xdotool key ctrl+a
xdotool type --delay 40 'C:\users\'"$user"'\Documents\smoke.lprg'
xdotool key Return
sleep 3
saved="$profile/Documents/smoke.lprg"
[ -f "$saved" ] || fail "the save wrote no $saved"
printf 'Наполни A\r\n' | cmp - "$saved" || fail "the saved algorithm is not the one move (in $saved)"
kill "$trainer" 2>/dev/null || true
wineserver -k 2>/dev/null || true
wineserver -w

echo "== litrion-tool.exe against the Linux tool"
tool="$win_per_user\\bin\\litrion-tool.exe"
cp 01-4-3-2.ltsk "$out/задача.ltsk"
# Answers on standard output and standard error byte for byte but for the separator of
# paths, which each shows as its system does.
same() {
    local name=$1; shift
    local code=0
    (cd "$here" && wine "$tool" "$@" </dev/null) > "$out/$name-windows.out" 2> "$out/$name-windows.err" || code=$?
    echo "$code" > "$out/$name-windows.code"
    code=0
    (cd "$here" && "$linux_tool" "$@") > "$out/$name-linux.out" 2> "$out/$name-linux.err" || code=$?
    echo "$code" > "$out/$name-linux.code"
    for part in out err code; do
        cmp <(tr '\\' / < "$out/$name-windows.$part") "$out/$name-linux.$part" \
            || fail "litrion-tool.exe $* answered differently ($part)"
    done
}
same solve solve data/tasks/01-4-3-2.ltsk --target 2
same solve-json solve data/tasks/07-8-5-3-4.ltsk --json
same grade grade data/tasks/07-8-5-3-4.ltsk data/answers
same version --version
grep -q 'data\\answers' "$out/grade-windows.out" "$out/grade-windows.err" || fail "the tool shows paths with /"
(cd "$out" && wine "$tool" solve задача.ltsk --target 2 </dev/null > cyrillic-windows.out) \
    || fail "litrion-tool.exe did not read задача.ltsk"
cmp "$out/cyrillic-windows.out" "$out/solve-linux.out" || fail "litrion-tool.exe solved задача.ltsk differently"
# Saved by the tool through the same code, byte for byte the Linux tool's file.
(cd "$out" && wine "$tool" solve задача.ltsk --target 2 --output 'решение.lprg' </dev/null >/dev/null) \
    || fail "litrion-tool.exe did not save решение.lprg"
(cd "$out" && "$linux_tool" solve задача.ltsk --target 2 --output linux.lprg >/dev/null)
cmp "$out/решение.lprg" "$out/linux.lprg" || fail "the tool's saved algorithm differs from Linux's"

echo "== remove the per-user install; install for all users (/ALLUSERS), upgrade over it"
uninstall "$win_per_user"
[ ! -e "$per_user/bin" ] || fail "the uninstaller left the programs"
[ ! -e "$menu_user" ] || fail "the uninstaller left the Start-menu entries"
! wine reg query 'HKCU\Environment' /v Path >/dev/null 2>&1 || fail "the uninstaller left the folder in PATH"
! registered HKCU || fail "the uninstaller left the HKCU keys"
wine "$setup" /S /ALLUSERS
laid_out "$all_users" "$menu_all"
registered HKLM || fail "the all-users install did not register under HKLM"
! registered HKCU || fail "the all-users install wrote HKCU"
# A plain run finds the all-users install and upgrades it where it is.
wine "$setup" /S
! registered HKCU || fail "the upgrade of an all-users install went to one user"
[ ! -e "$per_user" ] || fail "the upgrade of an all-users install went to the user's folder"
uninstall 'C:\Program Files\Litrion'
[ ! -e "$all_users/bin" ] || fail "the uninstaller left the programs"
! registered HKLM || fail "the uninstaller left the HKLM keys"

echo "== nothing written outside $out"
newer=$(find "$real_home/.local/share/applications" "$real_home/.config/menus" -newer "$out/started" 2>/dev/null | head -n 3)
[ -z "$newer" ] || fail "files written outside the folder: $newer"
echo "smoke-windows: passed; screenshots in $shots"
