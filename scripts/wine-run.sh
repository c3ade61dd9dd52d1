#!/usr/bin/env bash
# Runs a Windows program under Wine in a prefix of the project's own, quietly.
# The first start sets the prefix up (about ten seconds); later ones reuse it.
set -euo pipefail
export WINEPREFIX=${WINEPREFIX:-${LITRION_CACHE:-$HOME/.cache/litrion}/wine}
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
mkdir -p "$WINEPREFIX"
exec wine "$@"
