#!/usr/bin/env bash
# Runs every *_bench executable in BIN_DIR, then prints the table of goals, each measured
# against its anchor in this same run; further arguments go to each benchmark.
# Usage: run-benchmarks.sh BIN_DIR [benchmark-flag...]
set -euo pipefail

if [ $# -lt 1 ] || [ ! -d "$1" ]; then
    echo "usage: $0 BIN_DIR [benchmark-flag...]" >&2
    exit 2
fi
bin_dir=$1
shift

results=$(mktemp -d)
trap 'rm -rf "$results"' EXIT

found=0
for bench in "$bin_dir"/*_bench; do
    [ -f "$bench" ] && [ -x "$bench" ] || continue
    found=1
    name=$(basename "$bench")
    echo "== $name"
    "$bench" --benchmark_counters_tabular=true --benchmark_out="$results/$name.json" \
        --benchmark_out_format=json "$@"
done

if [ "$found" -eq 0 ]; then
    echo "no *_bench executables in $bin_dir" >&2
    exit 1
fi

"$(dirname "$0")/bench-goals.py" "$results"/*.json
