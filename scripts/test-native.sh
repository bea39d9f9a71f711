#!/usr/bin/env bash
# Native build of everything this platform builds, and its tests.
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${PELLOMAR_NATIVE_PRESET:-default}"
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset"
ctest --preset "$preset"
