#!/usr/bin/env bash
# Cross-builds the windows preset with mingw-w64 and runs its tests under Wine, in a throwaway
# prefix with one wineserver for the whole run, on an Xvfb display for the windows and boxes.
# Arguments go to ctest (e.g. -R host_win32_tests).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/wine-session.sh

cmake --preset windows >/dev/null
cmake --build --preset windows

# Xvfb has no window manager: unmanaged windows spare each one a wait for it.
inWineSession 1280x1024x24 bash -c '
    "$wine_bin/wine64" reg add "HKCU\\Software\\Wine\\X11 Driver" /v Managed /d N /f >/dev/null
    ctest --preset windows "$@"
' run-tests "$@"
