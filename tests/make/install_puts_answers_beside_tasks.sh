#!/usr/bin/env bash
# The installed tree holds the collection with its index and, beside it, the sample
# answers that the README's and the manual's grade example uses.
# Usage: install_puts_answers_beside_tasks.sh BUILD-DIR SOURCE-DIR
set -euo pipefail
build=$1
source=$2
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
cmake --install "$build" --prefix "$root/usr" >/dev/null
share=$root/usr/share/litrion
fail() { echo "$1"; exit 1; }
[ -f "$share/tasks/index.tsv" ] || fail "no tasks/index.tsv in $share"
for answer in "$source"/data/answers/*.lprg; do
    cmp -s "$answer" "$share/answers/$(basename "$answer")" || fail "$(basename "$answer") is not installed in $share/answers"
done
grep -q 'share/litrion/answers' "$source/docs/manual/index.html" || fail "the manual does not point to the installed answers"
