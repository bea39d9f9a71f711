#!/usr/bin/env bash
# Native build of everything this platform builds, the format check of the sources, and its tests.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/session.sh
heartbeat native
preset="${PELLOMAR_NATIVE_PRESET:-default}"
configureAndBuild "$preset"
step "checking the sources' format"
cmake --build --preset "$preset" --target format-check
step "running the $preset tests"
ctest --preset "$preset"
