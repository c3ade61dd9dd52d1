#!/usr/bin/env bash
# Downloads a Debian source package of an exact version into the current folder, adding a
# deb-src line for bookworm when apt has none. An apt-get update that failed once (another
# apt held the lock, the network was down) leaves the line without the list it names, so
# the list itself is asked for, and the update run again until apt has it.
# Usage: fetch-debian-source.sh PACKAGE VERSION   (APT_ETC overrides /etc/apt, for tests)
set -euo pipefail
package=$1 version=$2
apt_etc=${APT_ETC:-/etc/apt}
sudo=(); [ "$(id -u)" -eq 0 ] || sudo=(sudo)
if ! grep -rqs '^Types:.*deb-src\|^deb-src' "$apt_etc/sources.list" "$apt_etc/sources.list.d/"; then
    printf 'Types: deb-src\nURIs: http://deb.debian.org/debian\nSuites: bookworm\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' \
        | "${sudo[@]}" tee "$apt_etc/sources.list.d/litrion-src.sources" >/dev/null
fi
known() {
    local record
    record=$(apt-cache showsrc "$package=$version" 2>/dev/null) || return 1
    grep -q "^Package: $package\$" <<<"$record"
}
for attempt in 1 2 3 4 5; do
    known && break
    [ "$attempt" -lt 5 ] || { echo "apt-get update did not fetch the list of $package's sources" >&2; exit 1; }
    "${sudo[@]}" apt-get update -qq || sleep "${FETCH_RETRY_SECONDS:-$((attempt * 10))}"
done
apt-get source --download-only "$package=$version"
