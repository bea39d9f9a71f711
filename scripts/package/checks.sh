# shellcheck shell=bash
# Sourced by the parts of scripts/test-package.sh: how a check fails, and a bounded wait.

fail() {
    echo "package: $*" >&2
    exit 1
}

# Waits at most 10 s for the file $1 to have something in it; fails with $2 otherwise.
waitForFile() {
    for _ in $(seq 100); do
        [ ! -s "$1" ] || return 0
        sleep 0.1
    done
    fail "$2"
}

# Presses key $2 in the window titled exactly $1, once it shows (at most 30 s).
pressIn() {
    xWatch press --title "$1" "$2" --seconds 30 || fail "could not press $2 in \"$1\""
}

# The icon sizes a window hands the window manager for its title bar (_NET_WM_ICON).
windowIconSizes() {
    xprop -id "$1" _NET_WM_ICON | sed -n 's/.*Icon (\([0-9]*\) x [0-9]*).*/\1/p' | tr '\n' ' '
}

iconSizes=(16 24 32 48 64 128 256)
