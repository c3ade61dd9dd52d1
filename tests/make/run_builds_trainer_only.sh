#!/usr/bin/env bash
# `make run` must build the trainer alone: on two cores the tests cost a newcomer minutes
# before the first window. Reads what make would do, without doing it.
set -euo pipefail
plan=$(make --no-print-directory -n -C "$1" run BUILD=probe JOBS=2)
builds=$(grep -E '^cmake --build ' <<<"$plan" || true)
fail() { echo "$1"; echo "$plan"; exit 1; }
[ -n "$builds" ] || fail "make run builds nothing:"
! grep -vqE -- ' --target litrion$' <<<"$builds" || fail "make run builds more than the trainer:"
grep -qxF './probe/bin/litrion' <<<"$plan" || fail "make run does not start the trainer it built:"
