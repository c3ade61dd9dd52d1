#!/usr/bin/env bash
# Both programs are started from a folder that holds files named as the libraries they
# load: the loader must not look there. A pupil's folder of downloads must not be able
# to put its own code into the trainer, nor stop it from starting.
# Usage: no_library_from_current_folder.sh PROGRAM...
set -euo pipefail
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
for library in libc.so.6 libstdc++.so.6 libm.so.6 libgcc_s.so.1 libQt6Core.so.6 libQt6Gui.so.6 libQt6Widgets.so.6; do
    echo "not a library" >"$folder/$library"
done
status=0
for program in "$@"; do
    if ! output=$(cd "$folder" && QT_QPA_PLATFORM=offscreen "$program" --version 2>&1); then
        echo "$program did not start from a folder with files named as libraries: $output"
        status=1
    fi
done
exit $status
