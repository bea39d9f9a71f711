#!/usr/bin/env bash
# Runs a Windows program under Wine; CMake puts it before every cross-built test. The prefix and
# the running wineserver come from the caller (startWineSession in scripts/session.sh).
set -euo pipefail
source "$(dirname "$0")/session.sh"
exec "$wine_bin/wine64" "$@"
