# shellcheck shell=bash
# Sourced by every script that builds, tests, shows or measures something: one way to build a
# preset, one way into a display and into Wine, progress for a reader without a terminal, and an
# end to everything a script started, also when it is stopped.
#
#   configureAndBuild PRESET [-DNAME=VALUE...] [TARGET...]
#                       configures PRESET (quietly) and builds it, or only the TARGETs, on every
#                       core (PELLOMAR_JOBS sets how many jobs)
#   step WHAT           says what the script does now; the heartbeat repeats the last one
#   heartbeat LABEL     prints the last step every 20 s until the script ends (one per run)
#   startDisplay [SIZE] an Xvfb display of the script's own (1280x1024x24 unless given), with a
#                       session bus of its own
#   startWineSession    the display, then a throwaway Wine prefix with one wineserver kept alive
#                       and the settings every Windows run here wants
#   onExit COMMAND...   runs COMMAND when the script ends, the last one given first
#   nothingLeftBehind   marks every process the script starts from now on, and at its very end
#                       fails it when one of them still runs
#   xWatch ARGUMENT...  the X driver (bench/x_watch.cpp, the default preset's target x_watch),
#                       built on first use (buildXWatch): every wait for a window and every key
#                       pressed in one goes through it

# Names outside ASCII need a UTF-8 locale: Wine maps Windows names to the file system's bytes
# by it, and Qt and Python read names by it. A system with no LANG (a container, a new machine)
# runs in C; C.UTF-8 is always there on Debian. A UTF-8 locale of the caller's own stays.
if [ "$(LC_ALL="${LC_ALL:-}" locale charmap 2>/dev/null)" != UTF-8 ]; then
    export LANG=C.UTF-8 LC_ALL=C.UTF-8
fi

export wine_bin=/usr/lib/wine
export WINEDEBUG="${WINEDEBUG:--all}"
# No Mono or Gecko installer prompts in a new prefix, and no menu entries or icons written into
# the user's home for what a prefix installs.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"

sessionRoot="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
exitActions=()

onExit() {
    exitActions+=("$(printf '%q ' "$@")")
}

runExitActions() {
    exitStatus=$?
    local i
    trap - EXIT
    for ((i = ${#exitActions[@]} - 1; i >= 0; i--)); do
        eval "${exitActions[$i]}" || true
    done
    exit "$exitStatus"
}
trap runExitActions EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# Qt wants a runtime folder of the user's own; without a login session (root in a container, CI)
# there is none, and Qt would make /tmp/runtime-USER and leave it there. (A program run through
# wine-run.sh has its caller's.)
if [ -z "${wineRunOnly:-}" ] && { [ -z "${XDG_RUNTIME_DIR:-}" ] || [ ! -d "$XDG_RUNTIME_DIR" ] || [ ! -O "$XDG_RUNTIME_DIR" ]; }; then
    XDG_RUNTIME_DIR="$(mktemp -d "${TMPDIR:-/tmp}/pellomar-runtime.XXXXXX")"
    export XDG_RUNTIME_DIR
    onExit rm -rf "$XDG_RUNTIME_DIR"
fi

nothingLeftBehind() {
    # An environment variable every process started inherits, Wine's programs and server too.
    export PELLOMAR_RUN_MARK="pellomar-run-$$-$RANDOM"
    onExit failOnLeftovers
}

failOnLeftovers() {
    local left=""
    for _ in $(seq 100); do
        left="$(markedProcesses)"
        [ -n "$left" ] || return 0
        sleep 0.1
    done
    echo "left behind by this run:" >&2
    echo "$left" >&2
    exitStatus=1
}

markedProcesses() {
    local environ process
    for environ in $(grep -lzx "PELLOMAR_RUN_MARK=$PELLOMAR_RUN_MARK" /proc/[0-9]*/environ \
        2>/dev/null); do
        process="${environ#/proc/}"
        process="${process%/environ}"
        [ "$process" != $$ ] && [ "$process" != "$BASHPID" ] || continue
        ps -o pid=,args= -p "$process" 2>/dev/null || true
    done
}

step() {
    echo "-- $*"
    if [ -n "${PELLOMAR_STEP_FILE:-}" ]; then
        echo "$*" >"$PELLOMAR_STEP_FILE" 2>/dev/null || true
    fi
}

heartbeat() {
    [ -z "${PELLOMAR_STEP_FILE:-}" ] || return 0
    PELLOMAR_STEP_FILE="$(mktemp "${TMPDIR:-/tmp}/pellomar-step.XXXXXX")"
    export PELLOMAR_STEP_FILE
    echo "$1" >"$PELLOMAR_STEP_FILE"
    local label="$1" owner=$$ file="$PELLOMAR_STEP_FILE"
    (
        started=$SECONDS
        while kill -0 "$owner" 2>/dev/null; do
            for _ in 1 2 3 4; do
                sleep 5
                kill -0 "$owner" 2>/dev/null || exit 0
            done
            echo "   ... $label, $((SECONDS - started)) s: $(cat "$file" 2>/dev/null)"
        done
    ) &
    onExit stopHeartbeat $! "$file"
}

stopHeartbeat() {
    kill "$1" 2>/dev/null || true
    wait "$1" 2>/dev/null || true
    rm -f "$2"
    unset PELLOMAR_STEP_FILE
}

configureAndBuild() {
    local preset="$1" configure=() buildTargets=() argument
    shift
    for argument in "$@"; do
        if [[ "$argument" == -D* ]]; then
            configure+=("$argument")
        else
            buildTargets+=("$argument")
        fi
    done
    step "configuring and building the $preset preset"
    # The compilers' temporary files stay in the build folder and go with the build, also where
    # a compiler is stopped halfway.
    local scratch
    mkdir -p "$sessionRoot/build"
    scratch="$(mktemp -d "$sessionRoot/build/compiler-temporary.XXXXXX")"
    onExit rm -rf "$scratch"
    TMPDIR="$scratch" cmake --preset "$preset" "${configure[@]}" >/dev/null
    TMPDIR="$scratch" cmake --build --preset "$preset" -j "${PELLOMAR_JOBS:-$(nproc)}" \
        ${buildTargets[@]+--target "${buildTargets[@]}"}
    rm -rf "$scratch"
}

# The driver is a target of the default preset's build; its output goes to stderr, as xWatch's
# own output is often read.
buildXWatch() {
    configureAndBuild default x_watch >&2
    export xWatchDriver="$sessionRoot/build/default/x_watch"
}

xWatch() {
    [ -n "${xWatchDriver:-}" ] || buildXWatch
    "$xWatchDriver" "$@"
}

# Waits (at most 30 s) until the file $1 has something in it, while process $2 lives.
waitForContent() {
    for _ in $(seq 600); do
        [ ! -s "$1" ] || return 0
        kill -0 "$2" 2>/dev/null || return 1
        sleep 0.05
    done
    return 1
}

# Xvfb with no window manager, at 96 DPI, on the first free display number from a random one:
# the server takes its number's lock itself, so two starting at once never share one.
# startDisplay [WIDTHxHEIGHTxDEPTH]: the screen, 1280x1024x24 unless given.
startDisplay() {
    [ -z "${sessionDisplay:-}" ] || return 0
    local screen="${1:-1280x1024x24}"
    step "starting Xvfb and a session bus"
    sessionDisplay="$(mktemp -d "${TMPDIR:-/tmp}/pellomar-display.XXXXXX")"
    onExit rm -rf "$sessionDisplay"
    export XAUTHORITY="$sessionDisplay/Xauthority"
    local number server started=""
    for _ in $(seq 20); do
        number=$((1000 + RANDOM % 30000))
        : >"$XAUTHORITY"
        xauth -q -f "$XAUTHORITY" add ":$number" . "$(mcookie)"
        rm -f "$sessionDisplay/ready"
        Xvfb ":$number" -screen 0 "$screen" -dpi 96 -nolisten tcp -auth "$XAUTHORITY" \
            -displayfd 3 3>"$sessionDisplay/ready" >"$sessionDisplay/xvfb.log" 2>&1 &
        server=$!
        if waitForContent "$sessionDisplay/ready" "$server"; then
            onExit stopProcess "$server"
            export DISPLAY=":$number"
            started=yes
            break
        fi
        stopProcess "$server"
    done
    [ -n "$started" ] || {
        cat "$sessionDisplay/xvfb.log" >&2
        echo "no Xvfb display could be started" >&2
        return 1
    }
    local bus
    dbus-daemon --session --nofork --nopidfile --print-address=3 3>"$sessionDisplay/bus" \
        >/dev/null 2>&1 &
    bus=$!
    waitForContent "$sessionDisplay/bus" "$bus" || {
        echo "no session bus could be started" >&2
        return 1
    }
    onExit stopProcess "$bus"
    DBUS_SESSION_BUS_ADDRESS="$(head -n1 "$sessionDisplay/bus")"
    export DBUS_SESSION_BUS_ADDRESS
}

stopProcess() {
    kill "$1" 2>/dev/null || true
    wait "$1" 2>/dev/null || true
}

startWineSession() {
    startDisplay
    step "making a Wine prefix"
    WINEPREFIX="$(mktemp -d "${TMPDIR:-/tmp}/pellomar-wine.XXXXXX")"
    export WINEPREFIX
    # The server keeps its socket in a folder of the temporary folder: this one goes with the
    # prefix, and every later call finds the same server there.
    mkdir "$WINEPREFIX/tmp"
    export TMPDIR="$WINEPREFIX/tmp"
    onExit endWineSession "$WINEPREFIX"
    "$wine_bin/wineserver" -p
    timeout 300 "$wine_bin/wine64" wineboot --init >/dev/null 2>&1 || {
        echo "wineboot did not finish within 300 s" >&2
        return 1
    }
    # Xvfb has no window manager: unmanaged windows spare each one a wait for it.
    "$wine_bin/wine64" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null
}

endWineSession() {
    TMPDIR="$1/tmp" WINEPREFIX="$1" "$wine_bin/wineserver" -k 2>/dev/null || true
    TMPDIR="$1/tmp" WINEPREFIX="$1" timeout 30 "$wine_bin/wineserver" -w 2>/dev/null || true
    rm -rf "$1"
}
