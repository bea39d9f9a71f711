#!/usr/bin/env bash
# Proof of stability: runs the GUI and process suites (the Qt host, the window, bad input,
# resources, and the Wine suites) N times in a row on a deliberately busy machine: every core
# kept busy by other processes, and the temporary folder crowded with a few hundred entries that
# another process keeps making and removing, some named as earlier runs would leave them.
# Ends with a table of runs, failures and hangs per suite; the log of every failed round stays
# in build/repeat/. Exits non-zero on any failure or hang.
# Usage: test-repeat.sh [N] [linux|wine|both]   (20 rounds of both by default)
set -euo pipefail
cd "$(dirname "$0")/.."
rounds="${1:-20}"
platforms="${2:-both}"
case "$platforms" in
    linux | wine | both) ;;
    *) echo "usage: $0 [rounds] [linux|wine|both]" >&2; exit 2 ;;
esac
linuxSuites='^(posix_host_tests|qt_host_tests|main_window_tests|bad_input_tests|resource_tests|not_blocking_tests)$'
wineSuites='^(host_win32_tests|window_win32_tests|bad_input_win32_tests|run_resources_win32_tests)$'

if [ "$platforms" = linux ]; then
    bash scripts/install-deps.sh build qt
else
    bash scripts/install-deps.sh build qt windows
fi
if [ "$platforms" != wine ]; then
    cmake --preset default >/dev/null
    cmake --build --preset default
fi
if [ "$platforms" != linux ]; then
    cmake --preset windows >/dev/null
    cmake --build --preset windows
fi
logs="$PWD/build/repeat"
rm -rf "$logs"
mkdir -p "$logs"

# ---- The busy machine ------------------------------------------------------------------------

source scripts/wine-session.sh
temporary="${TMPDIR:-/tmp}"
busy=()
stopBusy() {
    [ ${#busy[@]} -eq 0 ] || kill "${busy[@]}" 2>/dev/null || true
    wait 2>/dev/null || true
    # The churner's entries sit in the temporary folder itself, each named after it.
    find "$temporary" -maxdepth 1 -name "pellomar crowd $$ *" -exec rm -rf {} + 2>/dev/null || true
    removeScratch
}
trap stopBusy EXIT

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
    local log="$1" failed=0
    while read -r name outcome seconds; do
        runs[$name]=$((${runs[$name]:-0} + 1))
        seconds=${seconds%.*}
        [ "${seconds:-0}" -le "${slowest[$name]:-0}" ] || slowest[$name]=$seconds
        case "$outcome" in
            Passed) ;;
            *Timeout*) hangs[$name]=$((${hangs[$name]:-0} + 1)) failed=1 ;;
            *) failures[$name]=$((${failures[$name]:-0} + 1)) failed=1 ;;
        esac
    done < <(sed -n 's/^ *[0-9]*\/[0-9]* Test *#[0-9]*: \([a-z0-9_]*\) \.*\** *\([A-Za-z]*\) *\([0-9.]*\) sec.*/\1 \2 \3/p' "$log")
    return $failed
}

expected=0
if [ "$platforms" != wine ]; then
    expected=$((expected + rounds * 6))
    for round in $(seq "$rounds"); do
        log="$logs/linux-$round.log"
        ctest --preset default -R "$linuxSuites" >"$log" 2>&1 || true
        if count "$log"; then rm -f "$log"; else echo "linux round $round: failures, see $log"; fi
    done
fi

if [ "$platforms" != linux ]; then
    expected=$((expected + rounds * 4))
    # One Wine session for all rounds; each round's log is read back afterwards.
    inWineSession 1280x1024x24 bash -c '
        "$wine_bin/wine64" reg add "HKCU\\Software\\Wine\\X11 Driver" /v Managed /d N /f >/dev/null
        for round in $(seq "$1"); do
            ctest --preset windows -R "$2" >"$3/wine-$round.log" 2>&1 || true
        done
    ' rounds "$rounds" "$wineSuites" "$logs"
    for round in $(seq "$rounds"); do
        log="$logs/wine-$round.log"
        if count "$log"; then rm -f "$log"; else echo "wine round $round: failures, see $log"; fi
    done
fi

# ---- The table -------------------------------------------------------------------------------

total=0
printf '%-28s %5s %9s %6s %9s\n' suite runs failures hangs "slowest s"
for name in $(printf '%s\n' "${!runs[@]}" | sort); do
    printf '%-28s %5d %9d %6d %9d\n' "$name" "${runs[$name]}" "${failures[$name]:-0}" \
        "${hangs[$name]:-0}" "${slowest[$name]:-0}"
    total=$((total + ${failures[$name]:-0} + ${hangs[$name]:-0}))
done
seen=0
for name in "${!runs[@]}"; do seen=$((seen + runs[$name])); done
[ "$seen" -eq "$expected" ] || { echo "expected $expected suite runs, saw $seen" >&2; total=$((total + 1)); }
echo "$rounds rounds, $total failures and hangs"
[ "$total" -eq 0 ]
