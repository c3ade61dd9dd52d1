#!/usr/bin/env bash
# Installs the Debian packages the build needs, skipping those already present.
# Usage: install-deps.sh [extra-package...]
set -euo pipefail

packages=(
    cmake make g++ pkg-config
    qt6-base-dev qt6-translations-l10n libgl-dev
    libgtest-dev libgmock-dev
    fonts-dejavu-core
    desktop-file-utils appstream
    xvfb dbus-daemon dbus-bin at-spi2-core python3-pyatspi
    devscripts binutils
    libxlsxwriter-dev python3-openpyxl
    "$@"
)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$p")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
echo "Installing: ${missing[*]}"
"${sudo[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
