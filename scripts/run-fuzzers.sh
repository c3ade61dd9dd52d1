#!/usr/bin/env bash
# Runs every libFuzzer harness in BIN_DIR for a short, bounded time and fails
# if any of them finds a crash, a leak, a timeout or a broken invariant.
# Usage: run-fuzzers.sh BIN_DIR [SECONDS_EACH]
set -euo pipefail

if [ $# -lt 1 ] || [ ! -d "$1" ]; then
    echo "usage: $0 BIN_DIR [SECONDS_EACH]" >&2
    exit 2
fi
bin_dir=$(cd "$1" && pwd)
seconds=${2:-20}

# Corpora and crash reproducers live beside the binaries, so runs build on
# each other and stay out of the source tree.
work_dir=$(dirname "$bin_dir")/fuzz-work

shopt -s nullglob
harnesses=("$bin_dir"/fuzz_*)
if [ ${#harnesses[@]} -eq 0 ]; then
    echo "no fuzz_* harnesses in $bin_dir" >&2
    exit 2
fi

export ASAN_OPTIONS=${ASAN_OPTIONS:-halt_on_error=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}

failed=()
for harness in "${harnesses[@]}"; do
    [ -x "$harness" ] || continue
    name=$(basename "$harness")
    corpus="$work_dir/corpus/$name"
    artifacts="$work_dir/artifacts/$name"
    mkdir -p "$corpus" "$artifacts"
    echo "== $name: ${seconds}s"
    if ! "$harness" "$corpus" \
            -max_total_time="$seconds" -rss_limit_mb=512 -timeout=5 \
            -artifact_prefix="$artifacts/" -print_final_stats=1 \
            >"$work_dir/$name.log" 2>&1; then
        tail -n 40 "$work_dir/$name.log" >&2
        echo "!! $name failed; reproducers in $artifacts" >&2
        failed+=("$name")
    else
        grep -E '^stat::number_of_executed_units' "$work_dir/$name.log" || true
    fi
done

if [ ${#failed[@]} -gt 0 ]; then
    echo "fuzzers that failed: ${failed[*]}" >&2
    exit 1
fi
echo "all fuzzers ran clean"
