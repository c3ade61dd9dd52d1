#!/usr/bin/env bash
# Both programs carry the protections of Debian's packages: position-independent, stack
# protector, read-only relocations bound at start (hardening-check and readelf look at the
# built files), and every source compiled with the checked string functions at an
# optimisation level that lets them work. The binaries cannot show the last: where the
# compiler proves every size, it keeps the plain calls, and hardening-check reports none.
# Usage: hardened.sh COMPILE_COMMANDS|--nofortify PROGRAM...
set -euo pipefail
commands=$1; shift
command -v hardening-check >/dev/null || { echo "hardening-check is missing (Debian's devscripts)"; exit 1; }
status=0
for program in "$@"; do
    if ! report=$(hardening-check --nofortify --nocfprotection "$program" 2>&1); then
        echo "$report"
        status=1
    fi
    if ! readelf -lW "$program" | grep -q GNU_RELRO; then
        echo "$program: no read-only relocations segment"
        status=1
    fi
done
if [ "$commands" != --nofortify ]; then
    python3 - "$commands" <<'PY' || status=1
import json, re, sys
unchecked = [entry["file"] for entry in json.load(open(sys.argv[1]))
             if not re.search(r"(^| )-D_FORTIFY_SOURCE=[23]( |$)", entry["command"])
             or not re.search(r"(^| )-O[123s]( |$)", entry["command"])]
for name in unchecked:
    print("compiled without _FORTIFY_SOURCE and the optimiser:", name)
sys.exit(1 if unchecked else 0)
PY
fi
exit $status
