#!/usr/bin/env bash
# Runs a Windows program under Wine; CMake puts it before every cross-built test.
# WINEPREFIX and the running wineserver come from the caller (scripts/test-windows.sh).
set -euo pipefail
export WINEDEBUG="${WINEDEBUG:--all}"
# No Mono or Gecko installer prompts in a new prefix.
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=;winemenubuilder.exe=d}"
if [ -n "${PELLOMAR_WINE:-}" ]; then
    wine="$PELLOMAR_WINE"
elif [ -x /usr/lib/wine/wine64 ]; then
    wine=/usr/lib/wine/wine64
else
    wine="$(command -v wine64 || command -v wine)"
fi
exec "$wine" "$@"
