#!/usr/bin/env bash
# Builds the libFuzzer targets and runs each for a bounded time from its committed seeds; any
# finding fails the stage and leaves the input in build/fuzz/findings/. The command line inputs
# the run kept are then read back by a real sh as well.
# PELLOMAR_FUZZ_SECONDS: the time each target runs (default 30).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/session.sh
heartbeat fuzz
seconds="${PELLOMAR_FUZZ_SECONDS:-30}"

configureAndBuild fuzz
targets=build/fuzz/tests/fuzz
findings="$PWD/build/fuzz/findings"
mkdir -p "$findings"
work="$(mktemp -d)"
onExit rm -rf "$work"

for target in command_line run_procedure; do
    # New inputs go to a scratch folder listed first, so the committed seeds stay as they are.
    mkdir "$work/$target"
    step "fuzzing $target for ${seconds} s"
    if ! "$targets/${target}_fuzzer" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
        -artifact_prefix="$findings/$target-" "$work/$target" "tests/fuzz/seeds/$target" \
        >"$work/$target.log" 2>&1; then
        tail -n 40 "$work/$target.log"
        echo "$target: finding kept in $findings" >&2
        exit 1
    fi
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/$target.log")
    kept=$(find "$work/$target" -type f | wc -l)
    echo "$target: $runs executions in ${seconds}s, no finding ($kept new inputs kept)"
done

step "reading the kept command lines back through sh"
if ! PELLOMAR_FUZZ_REAL_SHELL=1 "$targets/command_line_fuzzer" -runs=0 \
    "$work/command_line" tests/fuzz/seeds/command_line >"$work/replay.log" 2>&1; then
    tail -n 40 "$work/replay.log"
    exit 1
fi
echo "command_line: every kept input also read back by sh"
