#!/usr/bin/env bash
# Runs every *_bench executable in BIN_DIR; further arguments go to each of them.
# Usage: run-benchmarks.sh BIN_DIR [benchmark-flag...]
set -euo pipefail

if [ $# -lt 1 ] || [ ! -d "$1" ]; then
    echo "usage: $0 BIN_DIR [benchmark-flag...]" >&2
    exit 2
fi
bin_dir=$1
shift

found=0
for bench in "$bin_dir"/*_bench; do
    [ -f "$bench" ] && [ -x "$bench" ] || continue
    found=1
    echo "== $(basename "$bench")"
    "$bench" --benchmark_counters_tabular=true "$@"
done

if [ "$found" -eq 0 ]; then
    echo "no *_bench executables in $bin_dir" >&2
    exit 1
fi
