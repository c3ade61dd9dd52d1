#!/usr/bin/env bash
# The Windows icons (16 to 256 px) of the trainer, its installer and litrion-tool, from the
# SVG pictures. Run after a picture changes; the .ico files are kept in data/windows/.
# Usage: make-windows-icons.sh
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/scripts/install-deps.sh" librsvg2-bin icoutils
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
make_icon() {
    local svg=$1 ico=$2 images=()
    # Explorer's small and large views, the taskbar at 125 % to 200 %, and the tiles.
    for size in 16 20 24 32 40 48 64 96 128 256; do
        rsvg-convert -w "$size" -h "$size" "$svg" -o "$work/$size.png"
        # The large sizes as PNG inside the icon, which keeps the file small.
        if [ "$size" -ge 64 ]; then images+=(-r "$work/$size.png"); else images+=("$work/$size.png"); fi
    done
    icotool -c -o "$ico" "${images[@]}"
}
make_icon "$here/data/icons/io.github.litrion.Litrion.svg" "$here/data/windows/litrion.ico"
make_icon "$here/data/windows/litrion-tool.svg" "$here/data/windows/litrion-tool.ico"
