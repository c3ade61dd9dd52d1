#!/usr/bin/env bash
# `make windows` after an apt-get update that failed once: the deb-src line is there but apt
# has no list of sources, and the first update fails again (another apt holds the lock).
# The source is still fetched. Fake apt tools stand in for Debian's.
# Usage: fetch_source_recovers.sh SOURCE_DIR
set -euo pipefail
source_dir=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/bin" "$work/etc/sources.list.d" "$work/state" "$work/src"
printf 'deb-src http://deb.debian.org/debian bookworm main\n' > "$work/etc/sources.list.d/litrion-src.sources"
cat > "$work/bin/apt-cache" <<FAKE
#!/bin/sh
[ -e "$work/state/updated" ] && printf 'Package: qt6-base\nVersion: 6.4.2+dfsg-10\n'
exit 0
FAKE
cat > "$work/bin/apt-get" <<FAKE
#!/bin/sh
case "\$1" in
update)
    # The lock is held the first time.
    [ -e "$work/state/tried" ] || { touch "$work/state/tried"; exit 100; }
    touch "$work/state/updated" ;;
source)
    [ -e "$work/state/updated" ] || { echo "E: You must put some 'deb-src' URIs in your sources.list" >&2; exit 100; }
    touch qt6-base_6.4.2+dfsg.orig.tar.xz ;;
esac
FAKE
chmod +x "$work/bin/apt-cache" "$work/bin/apt-get"
cd "$work/src"
PATH="$work/bin:$PATH" APT_ETC="$work/etc" FETCH_RETRY_SECONDS=0 \
    "$source_dir/scripts/fetch-debian-source.sh" qt6-base 6.4.2+dfsg-10
[ -e qt6-base_6.4.2+dfsg.orig.tar.xz ] || { echo "the source was not fetched"; exit 1; }
