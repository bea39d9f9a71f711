#!/usr/bin/env bash
# Times the programs users run against two floors built the same way: a bare window of the same
# toolkit, size and title that draws nothing, and a plain window of the same 27 controls with the
# same captions and geometry and no logic. One start of each per round, alternating; every figure
# is the median of the per-round ratios, with the spread (quartiles) beside it:
#   Linux: the stripped release pellomar-tester as installed, against a bare Qt window:
#          launch to the window mapped and first painted, peak memory then, Execute to the tool
#          running (clicked twice, then Alt+E; every box answered at once) against the same job
#          done bare (QInputDialog, QMessageBox, QProcess::startDetached).
#   Wine:  PellomarTester.exe against a bare Win32 window from the same mingw-w64 toolchain:
#          launch to the window shown and painted, peak memory, Execute to the tool running.
# The tool is a stand-in placed in the first install folder, so the start-up finds it and no box
# delays the window. The windows are watched from outside (bench/x_watch.cpp), so the programs
# carry no probe.
# Then the command box on each platform: from its making to its first paint, and its new layout
# at half the width, with one output name of 1,000, 10,000 and 100,000 characters of each kind
# (bench/command_box_bench_{qt,win32}.cpp).
# Usage: bench/run.sh [rounds] [linux|wine|both] [all|start|box]
#        Needs root or unprivileged user namespaces (the stand-in goes into /opt in a mount
#        namespace of the run's own, nothing is left).
set -euo pipefail
cd "$(dirname "$0")/.."

# ---- One platform's rounds ---------------------------------------------------------------------

# alternate ROUNDS OUT MARKDIR "PRESS..." PROGRAM... / BARE... / PLAIN...: one start of each per
# round, a line per round. Execute is clicked twice, then pressed as Alt+E.
alternate() {
    local rounds="$1" out="$2" mark="$3" title="Korvalen Pellomar Tester"
    local -a presses=($4) tester=() bare=() plain=()
    shift 4
    while [ "$1" != "/" ]; do tester+=("$1"); shift; done
    shift
    while [ "$1" != "/" ]; do bare+=("$1"); shift; done
    shift
    plain=("$@")
    # Warms the caches once.
    xWatch measure "$title" "$mark" -- "${bare[@]}" >/dev/null
    xWatch measure "$title" "$mark" -- "${plain[@]}" >/dev/null
    xWatch measure "$title" "$mark" -- "${tester[@]}" >/dev/null
    for ((i = 0; i < rounds; i++)); do
        step "round $((i + 1)) of $rounds"
        echo "$(xWatch measure "$title" "$mark" "${presses[@]}" -- "${tester[@]}")" \
            "$(xWatch measure "$title" "$mark" "${presses[@]}" -- "${bare[@]}")" \
            "$(xWatch measure "$title" "$mark" "${presses[@]}" -- "${plain[@]}")" >>"$out"
    done
}

# Inside a mount namespace of this run, on a display of its own: the stand-in tool appears in the
# first install folder.
if [ "${1:-}" = "--linux-rounds" ]; then
    rounds="$2" work="$3"
    source scripts/session.sh
    startDisplay
    mount --bind "$work/opt" /opt
    export QT_QPA_PLATFORM=xcb
    cd "$work"
    # cmdExecute's middle, as fractions of the window, which grows with the font: the X window is
    # the client area.
    alternate "$rounds" "$work/linux" /opt/Korvalen/Pellomar \
        "click-at:0.608,0.480 click-at:0.608,0.480 alt-e" \
        "$work/root/usr/lib/pellomar-tester/pellomar-tester" / \
        "$work/pellomar_bare_window" /opt/Korvalen/Pellomar/pellomar -l Sig2FormFile.txt \
        -i FDF_demo.pdf / \
        "$work/pellomar_plain_window" /opt/Korvalen/Pellomar/pellomar -l Sig2FormFile.txt \
        -i FDF_demo.pdf
    exit 0
fi

# On a display of its own: the Linux command box's table.
if [ "${1:-}" = "--linux-boxes" ]; then
    source scripts/session.sh
    startDisplay >&2
    QT_QPA_PLATFORM=xcb "$2"
    exit 0
fi

# ---- Outside: build, run each platform, print ----------------------------------------------------

rounds="${1:-21}"
platforms="${2:-both}"
what="${3:-all}"
usage="usage: bench/run.sh [rounds] [linux|wine|both] [all|start|box]"
case "$platforms" in linux | wine | both) ;; *) echo "$usage" >&2; exit 2 ;; esac
case "$what" in all | start | box) ;; *) echo "$usage" >&2; exit 2 ;; esac

groups="build qt bench"
[ "$platforms" != linux ] && groups+=" windows"
bash scripts/install-deps.sh $groups
source scripts/session.sh

work="$(mktemp -d "${TMPDIR:-/tmp}/pellomar-bench.XXXXXX")"
onExit rm -rf "$work"
load_before="$(cut -d' ' -f1-3 /proc/loadavg)"
buildXWatch

if [ "$platforms" != wine ]; then
    # Everything the install lays out (the manual page, the changelog, ...) and the bench's own.
    configureAndBuild bench-linux all pellomar_bare_window pellomar_plain_window \
        pellomar_stand_in_tool pellomar_command_box_bench >/dev/null
    if [ "$what" != start ]; then
        bash "$0" --linux-boxes build/bench-linux/bench/pellomar_command_box_bench >"$work/linux-boxes"
    fi
fi

if [ "$platforms" != wine ] && [ "$what" != box ]; then
    DESTDIR="$work/root" cmake --install build/bench-linux --strip >/dev/null
    mkdir -p "$work/opt/Korvalen/Pellomar"
    cp build/bench-linux/bench/pellomar "$work/opt/Korvalen/Pellomar/"
    cp build/bench-linux/bench/pellomar_bare_window build/bench-linux/bench/pellomar_plain_window \
        "$work/"
    userns=()
    [ "$(id -u)" -ne 0 ] && userns=(--map-root-user)
    unshare --mount --propagation private "${userns[@]}" \
        bash "$0" --linux-rounds "$rounds" "$work"
fi

if [ "$platforms" != linux ]; then
    configureAndBuild bench-windows all pellomar_bare_window pellomar_plain_window \
        pellomar_stand_in_tool pellomar_command_box_bench >/dev/null
    startWineSession
    if [ "$what" != start ]; then
        "$wine_bin/wine64" build/bench-windows/bench/pellomar_command_box_bench.exe \
            >"$work/wine-boxes"
    fi
fi

if [ "$platforms" != linux ] && [ "$what" != box ]; then
    cmake --install build/bench-windows --prefix "$work/win" >/dev/null
    cp build/bench-windows/bench/pellomar.exe build/bench-windows/bench/pellomar_bare_window.exe \
        build/bench-windows/bench/pellomar_plain_window.exe "$work/win/"
    tool="$WINEPREFIX/drive_c/Korvalen/Pellomar"
    mkdir -p "$tool"
    cp "$work/win/pellomar.exe" "$tool/"
    # cmdExecute's middle: an unmanaged window's X window holds Wine's frame and caption too.
    (cd "$work/win" && alternate "$rounds" "$work/wine" "$tool" \
        "click-at:0.607,0.507 click-at:0.607,0.507 alt-e" \
        "$wine_bin/wine64" "$work/win/PellomarTester.exe" / \
        "$wine_bin/wine64" "$work/win/pellomar_bare_window.exe" \
        'C:\Korvalen\Pellomar\pellomar.exe' -l Sig2FormFile.txt -i FDF_demo.pdf / \
        "$wine_bin/wine64" "$work/win/pellomar_plain_window.exe" \
        'C:\Korvalen\Pellomar\pellomar.exe' -l Sig2FormFile.txt -i FDF_demo.pdf)
fi

load_after="$(cut -d' ' -f1-3 /proc/loadavg)"

# report FILE NAME FLOOR OFFSET TARGET: each line holds the tester's mapped painted peak click
# click alt-e, then the bare window's the same, then the plain window's; the floor's columns start
# after OFFSET.
report() {
    awk -v name="$2" -v floor="$3" -v offset="$4" -v target="$5" '
    function sortv(a, n,   i, j, t) {
        for (i = 2; i <= n; i++) { t = a[i]; for (j = i - 1; j >= 1 && a[j] > t; j--) a[j + 1] = a[j]; a[j + 1] = t }
    }
    function q(a, n, p,   k) { k = int(p * (n - 1) + 1.5); return a[k] }
    function row(label, col, unit, target, scale,   i, t, b, r) {
        for (i = 1; i <= NR; i++) { t[i] = tv[i, col] / scale; b[i] = bv[i, col] / scale; r[i] = t[i] / b[i] }
        sortv(t, NR); sortv(b, NR); sortv(r, NR)
        printf "%-37s %9.1f %9.1f  %5.2f  %4.2f-%4.2f  %s\n", label " (" unit ")",
            q(t, NR, 0.5), q(b, NR, 0.5), q(r, NR, 0.5), q(r, NR, 0.25), q(r, NR, 0.75), target
    }
    { for (c = 1; c <= 6; c++) { tv[NR, c] = $c; bv[NR, c] = $(c + offset) } }
    END {
        printf "%-37s    tester %9s  ratio  quartiles  target\n", name ", " NR " rounds alternating", floor
        row("launch to window mapped", 1, "ms", "", 1)
        row("launch to first paint", 2, "ms", target, 1)
        row("peak memory", 3, "MiB", target, 1024)
        row("Execute, first click, to tool", 4, "ms", "", 1)
        row("Execute, clicked again, to tool", 5, "ms", floor == "bare" ? "1.20" : "", 1)
        row("Execute by Alt+E, to tool", 6, "ms", "", 1)
    }' "$1"
}

echo "machine: $(nproc) CPUs, load average $load_before before, $load_after after"
for platform in linux wine; do
    [ -f "$work/$platform" ] || continue
    label="$([ "$platform" = linux ] && echo Linux || echo Wine)"
    report "$work/$platform" "$label" bare 6 "$([ "$platform" = linux ] && echo 1.10 || echo 1.05)"
    report "$work/$platform" "$label" plain 12 1.05
done
for platform in linux wine; do
    [ -f "$work/$platform-boxes" ] && cat "$work/$platform-boxes"
done
exit 0
