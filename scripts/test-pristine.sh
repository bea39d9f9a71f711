#!/usr/bin/env bash
# Proof of set-up: a newly made minimal Debian 12 system (debootstrap minbase, then only git and
# ca-certificates, no LANG), a clone of this repository's main in it, and the README's two
# commands run there as root, as a newcomer would, in the README's order: the run command until
# its window shows on a virtual display, when it is closed, then the test command to its end. Ends with a table of
# each stage's result and time, and what apt downloaded. Everything it made is unmounted and
# removed at its end, also when it is stopped.
# The base system is kept between runs, one a day, in PELLOMAR_PRISTINE_CACHE
# (/var/cache/pellomar-pristine by default).
# Usage: test-pristine.sh [REF]   (main by default; needs root for debootstrap, chroot and mounts)
set -euo pipefail
cd "$(dirname "$0")/.."
ref="${1:-main}"
[ "$(id -u)" -eq 0 ] || { echo "test-pristine.sh needs root (debootstrap, chroot, mounts)" >&2; exit 2; }
source scripts/session.sh
heartbeat pristine
bash scripts/install-deps.sh pristine build qt
buildXWatch

declare -A result seconds
stages=()
failed=0
stage() {  # stage NAME COMMAND...: runs it, keeps its result and time
    local name="$1" started=$SECONDS
    shift
    stages+=("$name")
    echo "==== $name ===="
    if "$@"; then result[$name]=passed; else result[$name]=FAILED failed=1; fi
    seconds[$name]=$((SECONDS - started))
    [ "${result[$name]}" = passed ]
}

scratch="$(mktemp -d "${PELLOMAR_PRISTINE_SCRATCH:-/var/tmp}/pellomar-pristine.XXXXXX")"
onExit rm -rf --one-file-system "$scratch"
system="$scratch/system"
cache="${PELLOMAR_PRISTINE_CACHE:-/var/cache/pellomar-pristine}"
base="$cache/debian12-minbase-$(date -u +%Y%m%d).tar"
mirror="$(sed -n 's/^URIs: *\(http[^ ]*debian\)$/\1/p; s/^deb \(http[^ ]*debian\) .*/\1/p' \
    /etc/apt/sources.list.d/*.sources /etc/apt/sources.list 2>/dev/null | head -n1 || true)"

# ---- The base system ---------------------------------------------------------------------------

makeBase() {
    if [ ! -f "$base" ]; then
        step "debootstrap of Debian 12 minbase with git and ca-certificates"
        mkdir -p "$cache" "$scratch/base"
        debootstrap --variant=minbase --include=git,ca-certificates bookworm "$scratch/base" \
            "${mirror:-http://deb.debian.org/debian}" >"$scratch/debootstrap.log" 2>&1 || {
            tail -n 20 "$scratch/debootstrap.log" >&2
            return 1
        }
        # The machine's own package sources, as a new machine of this place has them.
        rm -f "$scratch/base/etc/apt/sources.list"
        cp -a /etc/apt/sources.list.d/*.sources "$scratch/base/etc/apt/sources.list.d/" 2>/dev/null ||
            cp /etc/apt/sources.list "$scratch/base/etc/apt/sources.list"
        rm -rf "$scratch/base/var/cache/apt/archives/"*.deb "$scratch/base/var/lib/apt/lists/"*
        tar -C "$scratch/base" -cf "$base.new" . && mv "$base.new" "$base"
        rm -rf --one-file-system "$scratch/base"
        # One base a day is kept; older ones go.
        find "$cache" -maxdepth 1 -name 'debian12-minbase-*.tar' ! -name "$(basename "$base")" -delete
    fi
    step "unpacking the base system of $(basename "$base")"
    mkdir -p "$system"
    tar -C "$system" -xf "$base"
    cp /etc/resolv.conf "$system/etc/resolv.conf"
}

cloneMain() {
    step "cloning $ref into the new system"
    git clone --quiet --no-local --branch "$ref" "file://$PWD" "$system/root/pellomar" 2>/dev/null ||
        git clone --quiet --no-local "file://$PWD" "$system/root/pellomar"
    git -C "$system/root/pellomar" checkout --quiet "$(git rev-parse "$ref")" || return 1
    echo "   $(git -C "$system/root/pellomar" log -1 --format='%h %s')"
}

# ---- Inside the new system ---------------------------------------------------------------------

# Runs COMMAND in the new system, as root, with only PATH and HOME: in a mount and process
# namespace of its own, so its mounts and every process it leaves go with it. unshare ignores
# SIGTERM while it waits: endSystem kills it, and its child, the namespace's first process, with
# it, which ends every process of the namespace.
inSystem() {
    local log="$1"
    shift
    exec unshare --mount --pid --fork --kill-child --propagation private \
        --mount-proc="$system/proc" \
        bash -c 'set -e
            system="$1"; shift
            mount --rbind /dev "$system/dev"
            mount -t sysfs sysfs "$system/sys"
            mount -t tmpfs -o mode=755 tmpfs "$system/run"
            mkdir -p "$system/tmp/.X11-unix" && chmod 1777 "$system/tmp" "$system/tmp/.X11-unix"
            [ -z "${PRISTINE_X11:-}" ] || mount --bind "$PRISTINE_X11" "$system/tmp/.X11-unix"
            exec chroot "$system" env -i PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
                HOME=/root ${PRISTINE_DISPLAY:+DISPLAY=$PRISTINE_DISPLAY} \
                ${PRISTINE_DISPLAY:+XAUTHORITY=/root/.Xauthority} "$@"' \
        inSystem "$system" "$@" >"$log" 2>&1
}

endSystem() {
    kill -KILL "$1" 2>/dev/null || true
    wait "$1" 2>/dev/null || true
}

testCommand() {
    local started=$SECONDS
    step "bash scripts/test.sh in the new system (its output: $scratch/test.log)"
    local status=0
    inSystem "$scratch/test.log" bash -c 'cd /root/pellomar && bash scripts/test.sh </dev/null' &
    local inside=$!
    onExit endSystem "$inside"
    # What the run does now, every 20 s.
    while kill -0 "$inside" 2>/dev/null; do
        for _ in 1 2 3 4; do
            sleep 5
            kill -0 "$inside" 2>/dev/null || break 2
        done
        echo "   ... test command, $((SECONDS - started)) s: $(grep -E '^(====|-- )' \
            "$scratch/test.log" | tail -n 1)"
    done
    wait "$inside" || status=$?
    sed -n '/^==== stages ====/,$p' "$scratch/test.log"
    [ "$status" -eq 0 ] || tail -n 40 "$scratch/test.log" >&2
    return "$status"
}

runCommand() {
    step "bash scripts/run.sh in the new system (its output: $scratch/run.log)"
    startDisplay
    cp "$XAUTHORITY" "$system/root/.Xauthority"
    PRISTINE_X11=/tmp/.X11-unix PRISTINE_DISPLAY="$DISPLAY" \
        inSystem "$scratch/run.log" bash -c 'cd /root/pellomar && bash scripts/run.sh </dev/null' &
    local inside=$!
    onExit endSystem "$inside"
    # The first start finds no tool: the error box, then the Open dialog, whose Cancel keeps the
    # bare name; then the window. The build comes first, so the first wait is long.
    local shown=no
    if xWatch press --title "PellomarTester Error" Return --seconds 1200 >/dev/null &&
        xWatch press --title "Open" Escape --seconds 60 >/dev/null &&
        xWatch find --title "Korvalen Pellomar Tester" --seconds 60 >/dev/null; then
        shown=yes
        echo "   the window is shown"
    fi
    kill -0 "$inside" 2>/dev/null || echo "   run.sh ended before its window was closed" >&2
    # The program is ended as a desktop's logout ends it, so run.sh ends after it by itself and
    # removes what it made; whatever is left after 30 s goes with the namespace.
    local process
    for process in $(pgrep -f 'app/qt/pellomar-tester' || true); do
        [ "$(readlink "/proc/$process/root" 2>/dev/null)" != "$system" ] || kill -TERM "$process"
    done
    for _ in $(seq 300); do
        kill -0 "$inside" 2>/dev/null || break
        sleep 0.1
    done
    endSystem "$inside"
    [ "$shown" = yes ] || tail -n 40 "$scratch/run.log" >&2
    [ "$shown" = yes ]
}

# What the two commands left in the new system's temporary folder: nothing, but for the folder of
# X sockets this script made.
leftInTmp() {
    local left
    left="$(find "$system/tmp" -mindepth 1 -maxdepth 1 ! -name .X11-unix -printf '%f\n')"
    [ -z "$left" ] || { echo "left in /tmp:"; echo "$left" | sed 's/^/    /'; }
    [ -z "$left" ]
}

downloads() {
    grep -h '^-- installing' "$scratch"/test.log "$scratch"/run.log 2>/dev/null |
        grep -o '[0-9]* archives, [0-9]* MB' |
        awk '{ archives += $1; megabytes += $3 } END { printf "%d archives, %d MB", archives, megabytes }'
}

stage "base system" makeBase && stage clone cloneMain && {
    stage "run command" runCommand || true
    stage "test command" testCommand || true
    stage "nothing in /tmp" leftInTmp || true
}

echo "==== pristine system ===="
for name in "${stages[@]}"; do
    printf '%-14s %-7s %5d s\n' "$name" "${result[$name]}" "${seconds[$name]}"
done
echo "downloaded by the two commands: $(downloads)"
[ "$failed" -eq 0 ]
