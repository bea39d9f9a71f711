# Sourced by the scripts that run Windows programs under Wine.
#
# inWineSession SCREEN COMMAND...: runs COMMAND on a fresh Xvfb display (SCREEN as WxHxD) with a
# throwaway WINEPREFIX, made once before it, and one wineserver kept alive for its whole run;
# the prefix goes afterwards, also when the script is stopped. COMMAND finds Wine in $wine_bin.
# Files and folders named in the array scratchPaths are removed at exit too.

export wine_bin=/usr/lib/wine
export WINEDEBUG=-all
# No Mono or Gecko installer prompts in a new prefix, and no menu entries or icons written into
# the user's home for what a prefix installs.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
scratchPaths=()

removeScratch() {
    if [ -n "${WINEPREFIX:-}" ]; then
        TMPDIR="$WINEPREFIX/tmp" "$wine_bin/wineserver" -k 2>/dev/null || true
    fi
    [ ${#scratchPaths[@]} -eq 0 ] || rm -rf "${scratchPaths[@]}"
}
trap removeScratch EXIT

inWineSession() {
    local screen="$1"
    shift
    WINEPREFIX="$(mktemp -d "${TMPDIR:-/tmp}/pellomar-wine.XXXXXX")"
    export WINEPREFIX
    scratchPaths+=("$WINEPREFIX")
    # Wine's server keeps its socket in a folder of the temporary folder: this one goes with
    # the prefix.
    local temporary="$WINEPREFIX/tmp"
    mkdir "$temporary"
    local status=0
    TMPDIR="$temporary" xvfb-run -a -s "-screen 0 $screen" bash -c '
        set -euo pipefail
        "$wine_bin/wineserver" -p
        "$wine_bin/wine64" wineboot --init >/dev/null 2>&1
        status=0
        "$@" || status=$?
        "$wine_bin/wineserver" -k || true
        exit $status
    ' wine-session "$@" || status=$?
    # The server looks for its socket under TMPDIR: asked elsewhere, it would make a folder there.
    TMPDIR="$temporary" "$wine_bin/wineserver" -k 2>/dev/null || true
    rm -rf "$WINEPREFIX"
    unset WINEPREFIX
    return $status
}
