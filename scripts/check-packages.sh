#!/usr/bin/env bash
# Checks the packages `make package` built: lintian on the .deb, rpmlint on the .rpm, and
# that both install the same files. Any error or warning fails.
# Usage: check-packages.sh BUILD-DIR
set -euo pipefail
dir=$1
deb=$(ls "$dir"/*.deb)
rpm=$(ls "$dir"/*.rpm)

echo "lintian $deb"
lintian --fail-on error,warning --display-info "$deb"

echo "rpmlint $rpm"
# rpmlint fails only on errors by itself; its summary counts the warnings too.
report=$(rpmlint --config "$(dirname "$0")/../packaging/rpmlint.toml" "$rpm" 2>&1) || { echo "$report"; exit 1; }
echo "$report"
grep -q ' 0 errors, 0 warnings' <<<"$report" || exit 1

deb_files=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $6}' | sed 's|^\./|/|' | sort)
rpm_files=$(rpm -qlvp --nodigest --nosignature "$rpm" | awk '$1 !~ /^d/ {print ($(NF-1) == "->" ? $(NF-2) : $NF)}' | sort)

# Every program has its manual page, in English and in Russian (rpmlint cannot tell).
for program in $(grep '^/usr/bin/' <<<"$rpm_files"); do
    for page in /usr/share/man/man1 /usr/share/man/ru/man1; do
        grep -qxF "$page/$(basename "$program").1.gz" <<<"$rpm_files" \
            || { echo "no manual page $page/$(basename "$program").1.gz"; exit 1; }
    done
done

# The same files: the .deb's paths against the .rpm's, folders aside.
if [ "$deb_files" != "$rpm_files" ]; then
    echo "the packages install different files:"
    diff <(echo "$deb_files") <(echo "$rpm_files") || true
    exit 1
fi
echo "both packages install the same $(wc -l <<<"$deb_files") files"
