#!/usr/bin/env bash
# Proof of stability: runs the GUI and process suites (the Qt host, the window, bad input,
# resources, and the Wine suites) and the package stage N times in a row on a deliberately busy
# machine: every core kept busy by other processes, and the temporary folder crowded with a few
# hundred entries that another process keeps making and removing, some named as earlier runs
# would leave them. Each round runs the Linux suites, the Wine suites (in a Wine session of the
# round's own) and the package stage, one after the other.
# Ends with a table of runs, failures and hangs per suite and for the package stage; the log of
# every failed round stays in build/repeat/. Exits non-zero on any failure or hang, or when a
# process the run started outlives it.
# Usage: test-repeat.sh [N] [linux|wine|package|both]   (20 rounds of everything by default)
set -euo pipefail
cd "$(dirname "$0")/.."
rounds="${1:-20}"
platforms="${2:-both}"
case "$platforms" in
    linux | wine | package | both) ;;
    *) echo "usage: $0 [rounds] [linux|wine|package|both]" >&2; exit 2 ;;
esac
# A suite is a test program or a variant of one: one ctest entry, or one a case (SUITE.Case).
linuxSuites='^(posix_host_tests|qt_host_tests|main_window_tests|main_window_tests_.*|window_on_screen_tests.*|command_box_reader_tests|screen_reader_tests|bad_input_tests|resource_tests|not_blocking_tests)(\..*)?$'
wineSuites='^(host_win32_tests|keyboard_after_start_win32_tests|window_win32_tests|window_win32_at_.*_dpi(_on_1024x768)?|bad_input_win32_tests|nothing_blocks_win32_tests|run_resources_win32_tests)(\..*)?$'
wanted() { [ "$platforms" = both ] || [ "$platforms" = "$1" ]; }

source scripts/session.sh
nothingLeftBehind
heartbeat repeat
bash scripts/install-deps.sh build qt windows package
wanted linux && configureAndBuild default
wanted wine && configureAndBuild windows
logs="$PWD/build/repeat"
rm -rf "$logs"
mkdir -p "$logs"
export PELLOMAR_WINE_LOST_LOG="$logs/wine-lost-starts"

# ---- The busy machine ------------------------------------------------------------------------

temporary="${TMPDIR:-/tmp}"
busy=()
stopBusy() {
    [ ${#busy[@]} -eq 0 ] || kill "${busy[@]}" 2>/dev/null || true
    for process in "${busy[@]}"; do wait "$process" 2>/dev/null || true; done
    # The churner's entries sit in the temporary folder itself, each named after it.
    find "$temporary" -maxdepth 1 -name "pellomar crowd $$ *" -exec rm -rf {} + 2>/dev/null || true
}
onExit stopBusy

for _ in $(seq "$(nproc)"); do
    (while :; do :; done) &
    busy+=($!)
done
# Files and folders, named like what killed runs leave behind, made and removed all the time.
(
    entry() { echo "$temporary/pellomar crowd $$ $1"; }
    for n in $(seq 300); do
        if ((n % 3 == 0)); then mkdir -p "$(entry "$n")/pellomar dialog $n"; else : >"$(entry "$n")"; fi
    done
    while :; do
        n=$((RANDOM % 300 + 1))
        rm -rf "$(entry "$n")"
        if ((n % 3 == 0)); then mkdir -p "$(entry "$n")/FDF_demo.pdf"; else : >"$(entry "$n")"; fi
        sleep 0.01
    done
) &
busy+=($!)

# ---- The rounds ------------------------------------------------------------------------------

declare -A runs failures hangs slowest
count() {  # reads ctest's output; counts each suite's result and keeps its longest time
    local log="$1" failed=0 name suite outcome seconds
    # A round's result of a suite: its cases' times added up, failed or hung when one of them was.
    local -A milliseconds outcomeOf
    while read -r name outcome seconds; do
        suite="${name%%.*}"
        milliseconds[$suite]=$((${milliseconds[$suite]:-0} + $(millisecondsOf "$seconds")))
        case "$outcome" in
            Passed | Skipped) outcomeOf[$suite]="${outcomeOf[$suite]:-passed}" ;;
            *Timeout*) outcomeOf[$suite]=hung ;;
            *) [ "${outcomeOf[$suite]:-}" = hung ] || outcomeOf[$suite]=failed ;;
        esac
    done < <(sed -n 's/^ *[0-9]*\/[0-9]* Test *#[0-9]*: \([^ ]*\) \.*\** *\([A-Za-z]*\) *\([0-9.]*\) sec.*/\1 \2 \3/p' "$log")
    for suite in "${!outcomeOf[@]}"; do
        runs[$suite]=$((${runs[$suite]:-0} + 1))
        seconds=$((${milliseconds[$suite]} / 1000))
        [ "$seconds" -le "${slowest[$suite]:-0}" ] || slowest[$suite]=$seconds
        case "${outcomeOf[$suite]}" in
            passed) ;;
            hung) hangs[$suite]=$((${hangs[$suite]:-0} + 1)) failed=1 ;;
            *) failures[$suite]=$((${failures[$suite]:-0} + 1)) failed=1 ;;
        esac
    done
    return $failed
}
millisecondsOf() {  # ctest's seconds, e.g. 12.05
    local whole="${1%%.*}" fraction="${1#*.}000"
    [[ "$1" == *.* ]] || fraction=000
    echo $((10#${whole:-0} * 1000 + 10#${fraction:0:3}))
}

# ---- The table -------------------------------------------------------------------------------

printTable() {
    printf '%-42s %5s %9s %6s %9s\n' suite runs failures hangs "slowest s"
    while IFS= read -r name; do
        printf '%-42s %5d %9d %6d %9d\n' "$name" "${runs[$name]}" "${failures[$name]:-0}" \
            "${hangs[$name]:-0}" "${slowest[$name]:-0}"
    done < <(printf '%s\n' "${!runs[@]}" | sort)
}

# How many suites a round runs, as ctest lists them, so no suite can go missing unseen. ctest
# lists the cases of a Windows program by running it: in a Wine session of its own.
suitesOf() {
    "${@:3}" ctest --preset "$1" -N -R "$2" | sed -n 's/^ *Test *#[0-9]*: \([^ .]*\).*/\1/p' |
        sort -u | wc -l
}
inWineSession() {
    bash -c 'source scripts/session.sh; startWineSession >/dev/null && "$@"' wine-session "$@"
}
expected=0
wanted linux && expected=$((expected + rounds * $(suitesOf default "$linuxSuites")))
wanted wine && expected=$((expected + rounds * $(suitesOf windows "$wineSuites" inWineSession)))
wanted package && expected=$((expected + rounds))
# The Linux suites and the package stage see the crowded temporary folder, the Wine suites the
# prefix's own, where their server's socket lives. Each Wine round has a Wine session of its own,
# as a stage has: once a sized virtual desktop has closed (the 1024 x 768 entries, which run last),
# the session's default desktop is gone and every later window program starts some 15 s late.

# The Linux suites that need an X server (the screen readers') share a display, as in a stage.
wanted linux && startDisplay >/dev/null
for round in $(seq "$rounds"); do
    if wanted linux; then
        step "round $round of $rounds: the Linux suites"
        log="$logs/linux-$round.log"
        TMPDIR="$temporary" timeout -k 10 1800 ctest --preset default -R "$linuxSuites" \
            >"$log" 2>&1 || true
        if count "$log"; then rm -f "$log"; else echo "linux round $round: failures, see $log"; fi
    fi
    if wanted wine; then
        step "round $round of $rounds: the Wine suites"
        log="$logs/wine-$round.log"
        timeout -k 10 1800 bash -c 'source scripts/session.sh; startWineSession >/dev/null &&
            ctest --preset windows -R "$1"' wine-round "$wineSuites" >"$log" 2>&1 || true
        if count "$log"; then rm -f "$log"; else echo "wine round $round: failures, see $log"; fi
    fi
    if wanted package; then
        step "round $round of $rounds: the package stage"
        log="$logs/package-$round.log"
        started=$SECONDS
        status=0
        env -u WINEPREFIX -u DISPLAY -u XAUTHORITY -u DBUS_SESSION_BUS_ADDRESS \
            TMPDIR="$temporary" timeout -k 10 1800 bash scripts/test-package.sh >"$log" 2>&1 ||
            status=$?
        name="package stage"
        runs[$name]=$((${runs[$name]:-0} + 1))
        [ $((SECONDS - started)) -le "${slowest[$name]:-0}" ] ||
            slowest[$name]=$((SECONDS - started))
        case "$status" in
            0) rm -f "$log" ;;
            124 | 137) hangs[$name]=$((${hangs[$name]:-0} + 1)) ;;
            *) failures[$name]=$((${failures[$name]:-0} + 1)) ;;
        esac
        [ "$status" -eq 0 ] || echo "package round $round: failed ($status), see $log"
    fi
    # Where a run is stopped early, the rounds it finished still count.
    { echo "after round $round of $rounds:"; printTable; } >"$logs/table"
done

# ---- The end ---------------------------------------------------------------------------------

step "the table"
printTable
total=0
for name in "${!runs[@]}"; do
    total=$((total + ${failures[$name]:-0} + ${hangs[$name]:-0}))
done
seen=0
for name in "${!runs[@]}"; do seen=$((seen + runs[$name])); done
[ "$seen" -eq "$expected" ] || { echo "expected $expected suite runs, saw $seen" >&2; total=$((total + 1)); }
if [ -s "$PELLOMAR_WINE_LOST_LOG" ]; then
    echo "test programs Wine lost before they ran, each started once more:"
    sed 's/^/    /' "$PELLOMAR_WINE_LOST_LOG"
fi
echo "$rounds rounds, $total failures and hangs"
[ "$total" -eq 0 ]
