#!/usr/bin/env bash
# Native build of everything this platform builds, the format check of the sources, and its tests.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/session.sh
heartbeat native
preset="${PELLOMAR_NATIVE_PRESET:-default}"
configureAndBuild "$preset"
# A format fault is reported, and the tests still run: one run shows all that is wrong.
formatted=yes
step "checking the sources' format"
cmake --build --preset "$preset" --target format-check || formatted=no
# The tests that need an X server (the screen readers' ones) share the stage's display; the
# core preset has none.
[ "$preset" = core ] || startDisplay
step "running the $preset tests"
ctest --preset "$preset"
[ "$formatted" = yes ] || {
    echo "the sources are not as .clang-format writes them (see above)" >&2
    exit 1
}
