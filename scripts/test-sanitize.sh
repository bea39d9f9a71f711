#!/usr/bin/env bash
# The native build and its tests under AddressSanitizer, LeakSanitizer and
# UndefinedBehaviorSanitizer; any report fails the test that made it.
# PELLOMAR_FRONT_END, when set, chooses the front end (e.g. none where no toolkit is installed).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/session.sh
heartbeat sanitize

configureAndBuild sanitize ${PELLOMAR_FRONT_END:+"-DPELLOMAR_FRONT_END=$PELLOMAR_FRONT_END"}
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# The tests that need an X server (the screen readers' ones) share the stage's display; the
# core alone has none.
[ "${PELLOMAR_FRONT_END:-}" = none ] || startDisplay
step "running the sanitize tests"
ctest --preset sanitize
