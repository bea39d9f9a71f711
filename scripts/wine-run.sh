#!/usr/bin/env bash
# Runs a Windows program under Wine; CMake puts it before every cross-built test. The prefix and
# the running wineserver come from the caller (startWineSession in scripts/session.sh).
# A program that fails says how, since Wine's own messages are off: once in a long while under
# load a program has ended in a few milliseconds with no output at all.
set -uo pipefail
wineRunOnly=yes
source "$(dirname "$0")/session.sh"
trap - EXIT
microseconds() { echo "${EPOCHREALTIME//[.,]/}"; }
started=$(microseconds)
"$wine_bin/wine64" "$@" <&0 &
program=$!
# A stopped run stops the program too.
trap 'kill -TERM "$program" 2>/dev/null' INT TERM
while :; do
    wait "$program"
    status=$?
    kill -0 "$program" 2>/dev/null || break
done
if [ "$status" -ne 0 ]; then
    echo "wine-run: $1 ended with status $status after $((($(microseconds) - started) / 1000)) ms" >&2
fi
exit "$status"
