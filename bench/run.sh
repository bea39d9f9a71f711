#!/usr/bin/env bash
# Times the programs users run against a bare window of the same toolkit, size and title, built
# the same way, alternating one start of each per round; every figure is the median of the
# per-round ratios, with the spread (quartiles) beside it:
#   Linux: the stripped release pellomar-tester as installed, against a bare Qt window:
#          launch to the window mapped and first painted, peak memory then, Execute to the tool
#          running (clicked twice, then Alt+E; every box answered at once) against the same job
#          done bare (QInputDialog, QMessageBox, QProcess::startDetached).
#   Wine:  PellomarTester.exe against a bare Win32 window from the same mingw-w64 toolchain:
#          launch to the window shown and painted, peak memory, Execute to the tool running.
# The tool is a stand-in placed in the first install folder, so the start-up finds it and no box
# delays the window. The windows are watched from outside (bench/x_watch.cpp), so the programs
# carry no probe.
# Usage: bench/run.sh [rounds] [linux|wine|both]     Needs root or unprivileged user namespaces
#        (the stand-in goes into /opt in a mount namespace of the run's own, nothing is left).
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"

# ---- Inside: one platform's rounds, on a display of their own ---------------------------------

# alternate ROUNDS OUT MARKDIR "PRESS..." PROGRAM... / BARE...: one start of each per round, a
# line per round. Execute is clicked twice, then pressed as Alt+E.
alternate() {
    local rounds="$1" out="$2" mark="$3" title="Korvalen Pellomar Tester"
    local -a presses=($4) tester=() bare=()
    shift 4
    while [ "$1" != "/" ]; do tester+=("$1"); shift; done
    shift
    bare=("$@")
    "$watch" measure "$title" "$mark" -- "${bare[@]}" >/dev/null  # warms the caches once
    "$watch" measure "$title" "$mark" -- "${tester[@]}" >/dev/null
    for ((i = 0; i < rounds; i++)); do
        echo "$("$watch" measure "$title" "$mark" "${presses[@]}" -- "${tester[@]}")" \
            "$("$watch" measure "$title" "$mark" "${presses[@]}" -- "${bare[@]}")" >>"$out"
    done
}

if [ "${1:-}" = "--linux-rounds" ]; then
    # In a mount namespace of this run: the stand-in tool appears in the first install folder.
    rounds="$2" work="$3" watch="$4" bare="$5"
    mount --bind "$work/opt" /opt
    export QT_QPA_PLATFORM=xcb
    cd "$work"
    # cmdExecute's middle: the X window is the client area.
    alternate "$rounds" "$work/linux" /opt/Korvalen/Pellomar "click:484,156 click:484,156 alt-e" \
        "$work/root/usr/lib/pellomar-tester/pellomar-tester" / \
        "$bare" /opt/Korvalen/Pellomar/pellomar -l Sig2FormFile.txt -i FDF_demo.pdf
    exit 0
fi

if [ "${1:-}" = "--wine-rounds" ]; then
    rounds="$2" work="$3" watch="$4"
    # With no window manager on the display, Wine waits 2 s for one at every window it hides
    # (each box answered); unmanaged windows skip that wait, on both sides alike.
    "$wine_bin/wine64" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
    tool="$WINEPREFIX/drive_c/Korvalen/Pellomar"
    mkdir -p "$tool"
    cp "$work/win/pellomar.exe" "$tool/"
    cd "$work/win"
    # cmdExecute's middle: an unmanaged window's X window holds Wine's frame and caption too.
    alternate "$rounds" "$work/wine" "$tool" "click:488,179 click:488,179 alt-e" \
        "$wine_bin/wine64" "$work/win/PellomarTester.exe" / \
        "$wine_bin/wine64" "$work/win/pellomar_bare_window.exe" \
        'C:\Korvalen\Pellomar\pellomar.exe' -l Sig2FormFile.txt -i FDF_demo.pdf
    exit 0
fi

# ---- Outside: build, run each platform, print ----------------------------------------------------

rounds="${1:-21}"
platforms="${2:-both}"
case "$platforms" in linux | wine | both) ;; *) echo "usage: bench/run.sh [rounds] [linux|wine|both]" >&2; exit 2 ;; esac

groups="build qt bench"
[ "$platforms" != linux ] && groups+=" windows"
bash scripts/install-deps.sh $groups

work="$(mktemp -d "${TMPDIR:-/tmp}/pellomar-bench.XXXXXX")"
trap 'rm -rf "$work"' EXIT
load_before="$(cut -d' ' -f1-3 /proc/loadavg)"

linux_build="$root/build/bench-linux"
cmake -S . -B "$linux_build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DPELLOMAR_BUILD_TESTS=OFF \
    -DCMAKE_INSTALL_PREFIX=/usr >/dev/null
# Everything the install lays out (the manual page, the changelog, ...) and the bench's own.
cmake --build "$linux_build" -j4 --target all pellomar_bare_window pellomar_stand_in_tool >/dev/null
source scripts/x-driver.sh
watch="$xWatch"

if [ "$platforms" != wine ]; then
    DESTDIR="$work/root" cmake --install "$linux_build" --strip >/dev/null
    mkdir -p "$work/opt/Korvalen/Pellomar"
    cp "$linux_build/bench/pellomar" "$work/opt/Korvalen/Pellomar/"
    userns=()
    [ "$(id -u)" -ne 0 ] && userns=(--map-root-user)
    unshare --mount --propagation private "${userns[@]}" \
        xvfb-run -a -s "-screen 0 1280x800x24 -dpi 96" \
        bash "$0" --linux-rounds "$rounds" "$work" "$watch" "$linux_build/bench/pellomar_bare_window"
fi

if [ "$platforms" != linux ]; then
    windows_build="$root/build/bench-windows"
    cmake -S . -B "$windows_build" -G Ninja \
        -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchains/mingw-w64.cmake" \
        -DCMAKE_BUILD_TYPE=Release -DPELLOMAR_FRONT_END=win32 -DPELLOMAR_BUILD_TESTS=OFF >/dev/null
    cmake --build "$windows_build" -j4 --target all pellomar_bare_window \
        pellomar_stand_in_tool >/dev/null
    cmake --install "$windows_build" --prefix "$work/win" >/dev/null
    cp "$windows_build/bench/pellomar.exe" "$windows_build/bench/pellomar_bare_window.exe" "$work/win/"
    # shellcheck source=scripts/wine-session.sh
    source scripts/wine-session.sh
    scratchPaths+=("$work")
    inWineSession 1280x800x24 bash "$0" --wine-rounds "$rounds" "$work" "$watch"
fi

load_after="$(cut -d' ' -f1-3 /proc/loadavg)"

# report FILE NAME TARGET: columns per line are the tester's mapped painted peak click click alt-e, then
# the bare window's the same.
report() {
    awk -v name="$2" -v target="$3" '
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
    { for (c = 1; c <= 6; c++) { tv[NR, c] = $c; bv[NR, c] = $(c + 6) } }
    END {
        printf "%-37s    tester      bare  ratio  quartiles  target\n", name ", " NR " rounds alternating"
        row("launch to window mapped", 1, "ms", "", 1)
        row("launch to first paint", 2, "ms", target, 1)
        row("peak memory", 3, "MiB", target, 1024)
        row("Execute, first click, to tool", 4, "ms", "", 1)
        row("Execute, clicked again, to tool", 5, "ms", "1.20", 1)
        row("Execute by Alt+E, to tool", 6, "ms", "", 1)
    }' "$1"
}

echo "machine: $(nproc) CPUs, load average $load_before before, $load_after after"
[ -f "$work/linux" ] && report "$work/linux" Linux 1.10
[ -f "$work/wine" ] && report "$work/wine" Wine 1.05
exit 0
