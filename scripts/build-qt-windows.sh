#!/usr/bin/env bash
# Builds Qt's Core, Gui, Widgets and the Windows platform plugin (no OpenGL: the trainer draws
# with QPainter) for 64-bit Windows from Debian's own qt6-base source, once, into a cache outside the project; later runs find it and return at once.
# Usage: build-qt-windows.sh   (LITRION_CACHE overrides ~/.cache/litrion)
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
cache=${LITRION_CACHE:-$HOME/.cache/litrion}
prefix=$cache/qt-6.4.2-mingw
[ -f "$prefix/.complete" ] && { echo "$prefix"; exit 0; }
# The long build talks on standard error; standard output carries only the prefix, at the end.
exec 3>&1 1>&2

"$here/scripts/install-deps.sh" g++-mingw-w64-x86-64-posix mingw-w64-tools ninja-build dpkg-dev xz-utils

# Debian's source for the same Qt as the host's tools, which build this one.
host_version=$(dpkg-query -W -f='${Version}' qt6-base-dev)
mkdir -p "$cache/src"
cd "$cache/src"
ls qt6-base_6.4.2+dfsg.orig.tar.xz >/dev/null 2>&1 || "$here/scripts/fetch-debian-source.sh" qt6-base "$host_version"
[ -d qtbase-everywhere-src-6.4.2 ] || tar xf qt6-base_6.4.2+dfsg.orig.tar.xz

start=$(date +%s)
cmake -S qtbase-everywhere-src-6.4.2 -B "$cache/qt-build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$here/cmake/mingw-w64.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake -DQT_QMAKE_TARGET_MKSPEC=win32-g++ \
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DFEATURE_dbus=OFF -DFEATURE_sql=OFF \
    -DFEATURE_network=OFF -DFEATURE_printsupport=OFF -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF \
    -DFEATURE_tabletevent=OFF -DFEATURE_opengl=OFF -DINPUT_opengl=no
cmake --build "$cache/qt-build" -j "${JOBS:-$(nproc)}"
cmake --install "$cache/qt-build"
echo "$(( $(date +%s) - start )) s" > "$prefix/.complete"
# The build tree (about 870 MB) is of no use once Qt is installed; the unpacked source stays
# for a rebuild.
rm -rf "$cache/qt-build"
echo "$prefix" >&3
