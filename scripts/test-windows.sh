#!/usr/bin/env bash
# Cross-builds the windows preset with mingw-w64 and runs its tests under Wine, in a throwaway
# prefix with one wineserver for the whole run, on an Xvfb display for the windows and boxes.
# Arguments go to ctest (e.g. -R host_win32_tests).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/session.sh
heartbeat windows

configureAndBuild windows
startWineSession
step "running the windows tests under Wine"
ctest --preset windows "$@"
