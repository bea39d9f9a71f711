#!/usr/bin/env bash
# Runs a Windows program under Wine; CMake puts it before every cross-built test. The prefix and
# the running wineserver come from the caller (startWineSession in scripts/session.sh).
# A program that fails says how, since Wine's own messages are off.
# Under load Wine now and then loses a new process inside its own start-up, before any of the
# program's code runs: it ends with status 1 after a few milliseconds and prints nothing
# (scripts/stress-wine-starts.sh shows it, about one start in a thousand with every core busy).
# A test program leaves a mark as soon as its code runs (tests/support/started_mark_win32.cpp);
# one that failed without leaving it never ran, and is started once more, saying so. A program
# that ran and failed is never started again.
set -uo pipefail
wineRunOnly=yes
source "$(dirname "$0")/session.sh"
trap - EXIT
microseconds() { echo "${EPOCHREALTIME//[.,]/}"; }
mark="$(mktemp -u "${TMPDIR:-/tmp}/pellomar-started.XXXXXX")"
trap 'rm -f "$mark"' EXIT
# A stopped run stops the program too.
trap 'stopped=yes; kill -TERM "$program" 2>/dev/null' INT TERM
stopped=""
for attempt in 1 2; do
    rm -f "$mark"
    started=$(microseconds)
    PELLOMAR_STARTED_MARK="Z:$mark" "$wine_bin/wine64" "$@" <&0 &
    program=$!
    while :; do
        wait "$program"
        status=$?
        kill -0 "$program" 2>/dev/null || break
    done
    [ "$status" -ne 0 ] || break
    took=$((($(microseconds) - started) / 1000))
    if [ -e "$mark" ] || [ "$attempt" -eq 2 ] || [ -n "$stopped" ]; then
        echo "wine-run: $1 ended with status $status after $took ms" >&2
        break
    fi
    lost="wine-run: Wine lost $1 before any of its code ran (status $status after $took ms); starting it once more"
    echo "$lost" >&2
    # ctest shows a passing test's output to nobody: a repeat of the suites counts them here.
    [ -z "${PELLOMAR_WINE_LOST_LOG:-}" ] || echo "$lost" >>"$PELLOMAR_WINE_LOST_LOG"
done
exit "$status"
