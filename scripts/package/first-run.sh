#!/usr/bin/env bash
# The installed Linux program (the .deb unpacked into ROOT), started from PATH on an Xvfb
# display as a new user would: first its windows must carry the icon, then it runs twice, once
# with no tool in the install folders and once with the tool in the first, whatever the machine
# itself holds there. Its boxes are answered as a user would, Open Input PDF goes to a stand-in
# xdg-open and Execute to a stand-in tool, and both must name the demo files installed beside
# the program; the installed tree is read-only, as for any user, so the tool must be given an
# output in the current folder, which it makes. The runs need root for their mount namespace (sudo when not root).
# Usage: first-run.sh ROOT WORK
set -euo pipefail
cd "$(dirname "$0")/../.."
source scripts/session.sh
source scripts/package/checks.sh
root="$1" work="$2"
folder="$(realpath "$root/usr/lib/pellomar-tester")"
run="$work/run" stubs="$work/stubs"
mkdir -p "$run" "$stubs" "$work/home" "$work/runtime" "$work/installed"
chmod 700 "$work/runtime"
# The namespace's root reaches the folders; the program, run as the caller, too.
chmod 755 "$work"
startDisplay

# Whatever went wrong, the program's own output is shown.
showLogs() {
    for log in "$work"/program-*.log; do
        [ ! -f "$log" ] || { echo "---- $(basename "$log"):" >&2; cat "$log" >&2; }
    done
}
onExit showLogsOnFailure
showLogsOnFailure() {
    [ "${passed:-}" = yes ] || showLogs
}

# ---- The window's icon -------------------------------------------------------------------------

echo "== the window icon of the installed Linux program"
step "the installed program's window icon"
(cd "$work/home" && exec env -i PATH="$root/usr/bin:/usr/bin:/bin" HOME="$work/home" \
    LANG=C.UTF-8 XDG_RUNTIME_DIR="$work/runtime" DISPLAY="$DISPLAY" XAUTHORITY="$XAUTHORITY" \
    DBUS_SESSION_BUS_ADDRESS="$DBUS_SESSION_BUS_ADDRESS" QT_QPA_PLATFORM=xcb pellomar-tester \
    >"$work/program-icon.log" 2>&1) &
program=$!
onExit stopProcess "$program"
window="$(xWatch find --pid "$program" --seconds 20)" ||
    fail "no window of the installed program appeared"
sizes="$(windowIconSizes "$window")"
for size in 16 24 32 48 64 128; do
    [[ " $sizes" == *" $size "* ]] || fail "the window's icon lacks $size px (has: $sizes)"
done
echo "the Linux window's icon (_NET_WM_ICON) has the sizes $sizes"
stopProcess "$program"

# ---- The first runs ----------------------------------------------------------------------------

# The open buttons' opener and the two tools: each records its arguments, one a line, in a file
# of its own, so the record also says which one was started. A tool also makes the output named
# after -o, as Pellomar does, and records whether it could.
recorder() {
    printf '#!/bin/sh\nprintf "%%s\\n" "$@" >"%s.new" && mv "%s.new" "%s"\n' "$1" "$1" "$1"
}
toolRecorder() {
    cat <<TOOL
#!/bin/sh
output="" previous=""
for argument in "\$@"; do
    [ "\$previous" != -o ] || output="\$argument"
    previous="\$argument"
done
{
    printf '%s\\n' "\$@"
    if (: >"\$output") 2>/dev/null; then echo "wrote the output"; else echo "could not write the output"; fi
} >"$1.new" && mv "$1.new" "$1"
TOOL
}
recorder "$work/opened.txt" >"$stubs/xdg-open"
toolRecorder "$work/tool in run.txt" >"$run/pellomar"
toolRecorder "$work/installed tool.txt" >"$work/installed/pellomar"
chmod +x "$stubs/xdg-open" "$work/installed/pellomar" "$run/pellomar"

# Starts the installed program in a mount namespace whose install folders hold no tool (none)
# or the tool in the first (found); see private-folders.sh. The namespace's bash execs the
# program, so the process started is the program itself (or sudo, which hands signals on).
startProgram() {
    local tools="$1" sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo -n"
    $sudo unshare --mount --propagation unchanged -- \
        bash scripts/package/private-folders.sh "$root" "$work" "$tools" "$(id -u)" "$(id -g)" \
        "$DISPLAY" "$XAUTHORITY" "$DBUS_SESSION_BUS_ADDRESS" >"$work/program-$tools.log" 2>&1 &
    program=$!
}

# The log name as offered, the command line shown, the start reported; the tool that records
# into $1 must be the one started, given the demo files installed beside the program.
executeAndCheck() {
    local record="$1" tool="$2"
    pressIn "Korvalen Pellomar Tester" alt+e
    pressIn "PellomarTester Log File" Return
    pressIn "PellomarTester" Return
    pressIn "PellomarTester Message" Return
    waitForFile "$record" "Alt+E started no tool, or not $tool"
    # The installed folder is read-only: the output goes to the current folder, which the user
    # can write, and the tool made it there.
    printf '%s\n' -l "$run/pellomar.txt" -o "$run/PellomarOutput.pdf" \
        "$folder/FDF_demo.pdf" "$folder/FDF_demo.fdf" "wrote the output" >"$work/tool.expected"
    diff -u "$work/tool.expected" "$record" ||
        fail "the tool got other arguments than the installed demo files and a writable output"
    [ -f "$folder/FDF_demo.pdf" ] && [ -f "$folder/FDF_demo.fdf" ] ||
        fail "the tool was given demo files that do not exist"
    echo "Execute Pellomar started $tool with:"
    sed 's/^/    /' "$record"
    kill -0 "$program" 2>/dev/null || fail "the program ended by itself"
}

echo "== first run of the installed program"
step "the first run with no tool in the install folders"
startProgram none
onExit stopProcess "$program"
# The start-up says so, then offers the Open dialog, whose Cancel keeps the bare name, which a
# run starts from the current directory.
pressIn "PellomarTester Error" Return
pressIn "Open" Escape
# Open Input PDF: the opener gets the demo PDF beside the installed program.
pressIn "Korvalen Pellomar Tester" alt+o
waitForFile "$work/opened.txt" "Alt+O opened nothing"
[ "$(cat "$work/opened.txt")" = "$folder/FDF_demo.pdf" ] ||
    fail "Alt+O opened $(cat "$work/opened.txt"), not $folder/FDF_demo.pdf"
[ -f "$(cat "$work/opened.txt")" ] || fail "Alt+O opened a file that does not exist"
echo "Open Input PDF opened $(cat "$work/opened.txt")"
executeAndCheck "$work/tool in run.txt" ./pellomar
stopProcess "$program"

step "the first run with the tool in the first install folder"
startProgram found
onExit stopProcess "$program"
# No box at start: the first box after Alt+E is the log prompt.
executeAndCheck "$work/installed tool.txt" /opt/Korvalen/Pellomar/pellomar
xWatch absent --title "PellomarTester Error" ||
    fail "an error box showed although the tool was found"
stopProcess "$program"
passed=yes
