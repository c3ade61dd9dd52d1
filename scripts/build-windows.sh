#!/usr/bin/env bash
# make windows: Qt for Windows (built once into the cache), the trainer and litrion-tool
# cross-built with MinGW-w64, a portable folder, and the installer made by makensis.
# Usage: build-windows.sh [build-folder]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m "${1:-$here/build-win}")
"$here/scripts/install-deps.sh" g++-mingw-w64-x86-64-posix mingw-w64-tools ninja-build nsis
qt=$("$here/scripts/build-qt-windows.sh" | tail -n 1)

# Qt's own toolchain file finds the Windows Qt (and its host tools through QT_HOST_PATH) and
# loads the project's for the compilers.
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$qt/lib/cmake/Qt6/qt.toolchain.cmake" \
    -DQT_CHAINLOAD_TOOLCHAIN_FILE="$here/cmake/mingw-w64.cmake" -DCMAKE_BUILD_TYPE=Release -DLITRION_TESTS=OFF \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
cmake --build "$build" -j "${JOBS:-$(nproc)}" --target litrion litrion-tool

version=$(cat "$build/version.txt")
dist=$build/Litrion-$version
rm -rf "$dist"
mkdir -p "$dist/bin" "$dist/plugins/platforms" "$dist/translations" "$dist/share/litrion/tasks" \
    "$dist/share/doc/litrion/manual" "$dist/licenses"
cp "$build/bin/litrion.exe" "$build/bin/litrion-tool.exe" "$dist/bin/"
cp "$qt/bin/Qt6Core.dll" "$qt/bin/Qt6Gui.dll" "$qt/bin/Qt6Widgets.dll" "$dist/bin/"
cp "$qt/plugins/platforms/qwindows.dll" "$dist/plugins/platforms/"
[ ! -d "$qt/plugins/styles" ] || cp -r "$qt/plugins/styles" "$dist/plugins/"
# The compiler's runtime, which the Qt libraries link too.
gcc_lib=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-libgcc-file-name)")
cp "$gcc_lib/libstdc++-6.dll" "$gcc_lib/libgcc_s_seh-1.dll" /usr/x86_64-w64-mingw32/lib/libwinpthread-1.dll "$dist/bin/"
cp /usr/share/qt6/translations/qtbase_ru.qm "$dist/translations/"
# Qt looks for its plugins and translations beside the programs' folder.
printf '[Paths]\r\nPrefix=..\r\nPlugins=plugins\r\nTranslations=translations\r\n' > "$dist/bin/qt.conf"
cp "$here"/data/tasks/*.ltsk "$here/data/tasks/index.tsv" "$dist/share/litrion/tasks/"
cp "$here"/docs/manual/* "$dist/share/doc/litrion/manual/"
# The licenses of everything shipped: the program's, Qt's, the compiler's runtime and
# MinGW-w64's threads library, as Debian records them, with Windows line ends for Notepad.
crlf() { sed 's/\r*$/\r/' "$1" > "$2"; }
crlf /usr/share/common-licenses/GPL-3 "$dist/licenses/Litrion-GPL-3.txt"
crlf /usr/share/common-licenses/LGPL-3 "$dist/licenses/Qt-LGPL-3.txt"
crlf /usr/share/doc/libqt6core6/copyright "$dist/licenses/Qt-copyright.txt"
crlf /usr/share/doc/gcc-mingw-w64-base/copyright "$dist/licenses/GCC-runtime-copyright.txt"
crlf /usr/share/doc/mingw-w64-common/copyright "$dist/licenses/MinGW-w64-copyright.txt"
# The same sources give the same bytes: every file dated by the last commit, strip's stamp
# in the programs' headers too.
epoch=$(git -C "$here" log -1 --format=%ct 2>/dev/null || echo 0)
# No debug sections in what is shipped (they are two fifths of the folder).
find "$dist" \( -name '*.exe' -o -name '*.dll' \) -exec env SOURCE_DATE_EPOCH="$epoch" x86_64-w64-mingw32-strip --strip-all {} +
find "$dist" -exec touch -h -d "@$epoch" {} +
portable=$build/Litrion-$version-portable.zip
setup=$build/Litrion-$version-setup.exe
"$here/scripts/pack-windows.sh" "$dist" "$build/installer-defines.nsh" "$portable" "$setup"
echo "$(du -sm "$dist" | cut -f1) MB in $dist"
echo "$portable"
echo "$setup"
