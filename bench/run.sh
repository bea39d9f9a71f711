#!/usr/bin/env bash
# The tester against bare Qt doing the same job, alternating in one run, printed as ratios:
#   start to the window first painted, and peak memory, against a bare window of the same size
#   and title (targets 1.15 and 1.15);
#   Execute pressed to the tool running, every box answered at once, against a bare
#   QProcess::startDetached of the same command (target 1.5).
# Usage: bench/run.sh [rounds]    Needs an X display; starts Xvfb when there is none.
set -euo pipefail
cd "$(dirname "$0")/.."
rounds="${1:-21}"

if [ -z "${DISPLAY:-}" ]; then
    bash scripts/install-deps.sh build qt
    exec xvfb-run -a -s "-screen 0 1280x800x24 -dpi 96" bash "$0" "$rounds"
fi

cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DPELLOMAR_BUILD_TESTS=OFF >/dev/null
cmake --build build/bench --target pellomar_window_bench >/dev/null
bench="$PWD/build/bench/bench/pellomar_window_bench"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cp /bin/true "$work/pellomar"  # the tool: starts and ends at once
touch "$work/FDF_demo.pdf" "$work/FDF_demo.fdf"
cd "$work"
export QT_QPA_PLATFORM=xcb

# One start: prints the seconds from launch to the first paint, and the peak memory in KiB.
start_once() {
    local launched=$EPOCHREALTIME
    /usr/bin/time -o "$work/memory" -f '%M' "$bench" "$@" >"$work/painted" 2>/dev/null
    echo "$(awk -v a="$launched" '{ printf "%.6f", $1 - a }' "$work/painted") $(cat "$work/memory")"
}

"$bench" start-bare >/dev/null 2>&1  # warm the caches once
: >"$work/tester" && : >"$work/bare"
for ((i = 0; i < rounds; i++)); do
    start_once start-tester "$work" "$work/pellomar" >>"$work/tester"
    start_once start-bare >>"$work/bare"
done

median() { sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
minimum() { sort -g | head -1; }
tester_time=$(cut -d' ' -f1 "$work/tester" | median)
bare_time=$(cut -d' ' -f1 "$work/bare" | median)
tester_memory=$(cut -d' ' -f2 "$work/tester" | median)
bare_memory=$(cut -d' ' -f2 "$work/bare" | median)
tester_fastest=$(cut -d' ' -f1 "$work/tester" | minimum)
bare_fastest=$(cut -d' ' -f1 "$work/bare" | minimum)
read -r tester_execute bare_execute < <("$bench" execute "$work" "$work/pellomar" "$rounds" 2>/dev/null)

awk -v tt="$tester_time" -v bt="$bare_time" -v tm="$tester_memory" -v bm="$bare_memory" \
    -v te="$tester_execute" -v be="$bare_execute" -v n="$rounds" \
    -v tf="$tester_fastest" -v bf="$bare_fastest" 'BEGIN {
    printf "medians of %d rounds           tester      bare   ratio  target\n", n
    printf "start to first paint (ms)   %8.1f  %8.1f   %5.2f   1.15\n", tt * 1000, bt * 1000, tt / bt
    printf "  fastest of the rounds     %8.1f  %8.1f   %5.2f\n", tf * 1000, bf * 1000, tf / bf
    printf "peak memory (KiB)           %8d  %8d   %5.2f   1.15\n", tm, bm, tm / bm
    printf "Execute to tool running (ms)%8.2f  %8.2f   %5.2f   1.50\n", te, be, te / be
}'
