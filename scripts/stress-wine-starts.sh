#!/usr/bin/env bash
# How often Wine loses a process start on a busy machine, and what each lost start looks like:
# WORKERS loops, each STARTS times, start the stand-in tool under Wine, half of them directly
# and half through cmd.exe as a pasted line is replayed, and check its record each time. Every
# core the script may use is kept busy meanwhile. A start that left no record is kept with
# cmd.exe's or the program's exit status, its time and everything it printed.
# Usage: stress-wine-starts.sh [STARTS] [WORKERS]   (1000 and 3 by default; taskset -c LIST
#        before it confines it, and its busy loops, to those cores)
set -euo pipefail
cd "$(dirname "$0")/.."
starts="${1:-1000}" workers="${2:-3}"
source scripts/session.sh
nothingLeftBehind
heartbeat stress
bash scripts/install-deps.sh build windows
configureAndBuild windows pellomar_stand_in
startWineSession
standIn="$PWD/build/windows/tests/support/pellomar_stand_in.exe"
work="$(mktemp -d "${TMPDIR:-/tmp}/pellomar-stress.XXXXXX")"
onExit rm -rf "$work"

busy=()
stopBusy() { [ ${#busy[@]} -eq 0 ] || kill "${busy[@]}" 2>/dev/null || true; }
onExit stopBusy
for _ in $(seq "$(nproc)"); do
    (while :; do :; done) &
    busy+=($!)
done

microseconds() { echo "${EPOCHREALTIME//[.,]/}"; }
worker() {
    local n="$1" folder="$work/worker-$1" i started status kind
    mkdir -p "$folder"
    cp "$standIn" "$folder/tool.exe"
    local windowsTool
    windowsTool="$("$wine_bin/wine64" winepath -w "$folder/tool.exe" 2>/dev/null | tr -d '\r')"
    for i in $(seq "$starts"); do
        rm -f "$folder/arguments.txt"
        started=$(microseconds)
        status=0
        if ((i % 2)); then
            kind=direct
            "$wine_bin/wine64" "$folder/tool.exe" one two >"$folder/out" 2>&1 || status=$?
        else
            kind=cmd.exe
            "$wine_bin/wine64" cmd.exe /d /s /c "$windowsTool one two" >"$folder/out" 2>&1 ||
                status=$?
        fi
        if [ ! -s "$folder/arguments.txt" ]; then
            {
                echo "worker $n start $i ($kind): status $status after" \
                    "$((($(microseconds) - started) / 1000)) ms, no record; it printed:"
                sed 's/^/    /' "$folder/out"
            } >>"$work/lost"
        fi
        echo "$kind" >>"$work/count-$n"
    done
}
step "$workers workers, $starts starts each, on $(nproc) busy cores"
pids=()
for n in $(seq "$workers"); do
    worker "$n" &
    pids+=($!)
done
for pid in "${pids[@]}"; do wait "$pid"; done
total=$(cat "$work"/count-* | wc -l)
lost=$(grep -c '^worker' "$work/lost" 2>/dev/null || true)
echo "$total starts, ${lost:-0} lost"
[ ! -s "$work/lost" ] || cat "$work/lost"
