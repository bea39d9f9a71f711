#!/usr/bin/env bash
# Builds and runs every test, installing what is missing first. Every stage runs even when an
# earlier one failed, so one run shows all that is wrong; a table of the stages' results and
# times ends the output, and the exit status is non-zero when any stage failed, or when a
# process a stage started outlives the run.
set -uo pipefail
cd "$(dirname "$0")/.."
source scripts/session.sh
nothingLeftBehind

bash scripts/install-deps.sh || {
    echo "==== the packages the tests need could not be installed" >&2
    exit 1
}

# setup: every program the build and the scripts call comes with a group of install-deps.sh,
# so what passes here passes on a new machine too; and no source includes across the layers.
stages=(setup native windows sanitize fuzz package)
declare -A result seconds
failed=0
runStage() {
    if [ "$1" = setup ]; then
        local rc=0
        python3 scripts/check-deps.py || rc=1
        python3 scripts/check-layers.py || rc=1
        return "$rc"
    else
        bash "scripts/test-$1.sh"
    fi
}
for stage in "${stages[@]}"; do
    echo "==== $stage ===="
    started=$SECONDS
    if runStage "$stage"; then
        result[$stage]=passed
    else
        result[$stage]=FAILED
        failed=1
    fi
    seconds[$stage]=$((SECONDS - started))
done

echo "==== stages ===="
for stage in "${stages[@]}"; do
    printf '%-10s %-7s %5d s\n' "$stage" "${result[$stage]}" "${seconds[$stage]}"
done
if [ "$failed" -ne 0 ]; then
    echo "==== some stages failed ====" >&2
    exit 1
fi
echo "==== all tests passed ===="
