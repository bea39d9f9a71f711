#!/usr/bin/env bash
# Cross-builds the windows preset with mingw-w64 and runs its tests under Wine, in a throwaway
# prefix with one wineserver for the whole run, on an Xvfb display for the windows and boxes.
set -euo pipefail
cd "$(dirname "$0")/.."

cmake --preset windows >/dev/null
cmake --build --preset windows

wine_bin=/usr/lib/wine
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
WINEPREFIX="$(mktemp -d "${TMPDIR:-/tmp}/pellomar-wine.XXXXXX")"
export WINEPREFIX
cleanup() {
    "$wine_bin/wineserver" -k 2>/dev/null || true
    rm -rf "$WINEPREFIX"
}
trap cleanup EXIT

# One display and one wineserver for every test; the new prefix is made once, before them.
xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
    set -euo pipefail
    "$0/wineserver" -p
    "$0/wine64" wineboot --init >/dev/null 2>&1
    # Xvfb has no window manager: unmanaged windows spare each one a wait for it.
    "$0/wine64" reg add "HKCU\\Software\\Wine\\X11 Driver" /v Managed /d N /f >/dev/null
    status=0
    ctest --preset windows || status=$?
    "$0/wineserver" -k || true
    exit $status
' "$wine_bin"
