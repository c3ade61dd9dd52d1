#!/usr/bin/env bash
# The manual's pictures are what the program shows now: each is rendered again and
# compared byte for byte (Qt writes the same pixels to the same PNG bytes), and the
# manual shows every one of them.
# Usage: manual_pictures_are_fresh.sh SCREENSHOT-TOOL SOURCE-DIR
set -euo pipefail
tool=$1
cd "$2"
fresh=$(mktemp -d)
trap 'rm -rf "$fresh"' EXIT
failed=0
kinds=$("$tool" --kinds)
for kind in $kinds; do
    QT_QPA_PLATFORM=offscreen:configfile=tests/screens/1280x1024.json "$tool" "$fresh/$kind.png" "$kind" 2>/dev/null
    if ! cmp -s "$fresh/$kind.png" "docs/manual/$kind.png"; then
        echo "docs/manual/$kind.png is not what the program shows now: run make screenshot"
        failed=1
    fi
    grep -q "src=\"$kind.png\"" docs/manual/index.html || { echo "the manual does not show $kind.png"; failed=1; }
done
for picture in docs/manual/*.png; do
    name=$(basename "$picture" .png)
    grep -qxF "$name" <<<"$kinds" || { echo "$picture is rendered by nothing: remove it"; failed=1; }
done
exit $failed
