#!/usr/bin/env bash
# Builds the .deb and the .zip and checks what a new user gets: the .deb unpacked into a
# throwaway root (never installed on this machine) with its layout checked, then the installed
# program started from PATH under Xvfb, twice: once with no tool in the install folders, once
# with the tool in the first, whatever the machine itself holds there. Its boxes are answered as
# a user would, Open Input PDF goes to a stand-in xdg-open and Execute to a stand-in tool, and
# both must name the demo files installed beside the program. Every wait is bounded; any problem
# fails the stage. The first runs need root for their mount namespace (sudo when not root).
set -euo pipefail
cd "$(dirname "$0")/.."

fail() {
    echo "package: $*" >&2
    exit 1
}

# ---- The first run, on the display xvfb-run opened (the script calls itself) -------------

# Gives the key to the window titled exactly $1, once it shows.
answer() {
    local ids
    ids="$(timeout 20 xdotool search --sync --onlyvisible --name "^$1\$")" ||
        fail "no window \"$1\" appeared"
    local id="${ids%%$'\n'*}"
    timeout 10 xdotool windowfocus --sync "$id" key "$2" || fail "could not press $2 in \"$1\""
}

waitForFile() {
    for _ in $(seq 100); do
        [ -s "$1" ] && return 0
        sleep 0.1
    done
    fail "$2"
}

# Runs the installed program as a new user would, in a bare environment, inside a private
# mount namespace whose install folders hold exactly what the start-up under test needs: no tool
# (each tool the machine holds there is hidden by an overlay that whites it out), or the tool in
# the first folder. Nothing of the machine changes; the namespace ends with the program.
# Usage: startProgram <work> <none|found>
startProgram() {
    local work="$1" tools="$2"
    local root="$work/root" run="$work/run" stubs="$work/stubs"
    local sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo -n"
    $sudo unshare --mount --propagation private -- \
        bash "$0" --private-folders "$work" "$tools" "$(id -u)" "$(id -g)" "$DISPLAY" \
        "${XAUTHORITY:-}" >"$work/program-$tools.log" 2>&1 &
    program=$!
}

# Inside the namespace, as root: the install folders as wanted, then the program as the caller.
privateFolders() {
    local work="$1" tools="$2" uid="$3" gid="$4" display="$5" xauthority="$6"
    local root="$work/root" run="$work/run" stubs="$work/stubs" layers="$work/layers-$tools"
    mkdir -p "$layers"
    mount -t tmpfs -o mode=755 pellomar-layers "$layers"
    local number=0
    for folder in /opt/Korvalen/Pellomar /usr/local/Korvalen/Pellomar /usr/local/bin /usr/bin; do
        [ -e "$folder/pellomar" ] || [ -L "$folder/pellomar" ] || continue
        number=$((number + 1))
        mkdir -p "$layers/$number/upper" "$layers/$number/work"
        mknod "$layers/$number/upper/pellomar" c 0 0  # an overlay's whiteout
        mount -t overlay overlay \
            -o "lowerdir=$folder,upperdir=$layers/$number/upper,workdir=$layers/$number/work" \
            "$folder"
        [ ! -e "$folder/pellomar" ] || fail "could not hide $folder/pellomar"
    done
    if [ "$tools" = found ]; then
        mkdir -p /opt
        mount -t tmpfs -o mode=755 pellomar-opt /opt
        mkdir -p /opt/Korvalen/Pellomar
        cp "$work/installed/pellomar" /opt/Korvalen/Pellomar/pellomar
        chmod 755 /opt/Korvalen/Pellomar/pellomar
    fi
    cd "$run"
    # A new user's bare environment, the installed link first on PATH after the stand-in opener.
    exec setpriv --reuid="$uid" --regid="$gid" --clear-groups \
        env -i PATH="$stubs:$root/usr/bin:/usr/bin:/bin" HOME="$work/home" LANG=C.UTF-8 \
        XDG_RUNTIME_DIR="$work/runtime" DISPLAY="$display" XAUTHORITY="$xauthority" \
        QT_QPA_PLATFORM=xcb pellomar-tester
}

# The namespace's bash execs the program, so the process started is the program itself (or
# sudo, which hands the signal on).
stopProgram() {
    if [ -n "${program:-}" ]; then
        kill "$program" 2>/dev/null || true
        wait "$program" 2>/dev/null || true
        program=""
    fi
}

# The log name as offered, the command line shown, the start reported; the tool that records
# into $3 must be the one started, given the demo files installed beside the program.
executeAndCheck() {
    local work="$1" folder="$2" record="$3" tool="$4"
    answer "Korvalen Pellomar Tester" alt+e
    answer "PellomarTester Log File" Return
    answer "PellomarTester" Return
    answer "PellomarTester Message" Return
    waitForFile "$record" "Alt+E started no tool, or not $tool"
    printf '%s\n' -l "$work/run/pellomar.txt" -o "$folder/PellomarOutput.pdf" \
        "$folder/FDF_demo.pdf" "$folder/FDF_demo.fdf" >"$work/tool.expected"
    if ! diff -u "$work/tool.expected" "$record"; then
        fail "the tool got other arguments than the installed demo files"
    fi
    [ -f "$folder/FDF_demo.pdf" ] && [ -f "$folder/FDF_demo.fdf" ] ||
        fail "the tool was given demo files that do not exist"
    echo "Execute Pellomar started $tool with:"
    sed 's/^/    /' "$record"
    kill -0 "$program" 2>/dev/null || fail "the program ended by itself"
}

firstRun() {
    local work="$1" root="$1/root" run="$1/run" stubs="$1/stubs"
    local folder
    folder="$(realpath "$root/usr/lib/pellomar-tester")"
    mkdir -p "$run" "$stubs" "$work/home" "$work/runtime"
    chmod 700 "$work/runtime"
    # The namespace's root reaches the folders; the program, run as the caller, too.
    chmod 755 "$work"

    # The open buttons' opener and the two tools: each records its arguments, one a line, in a
    # file of its own, so the record also says which one was started.
    recorder() {
        printf '#!/bin/sh\nprintf "%%s\\n" "$@" >"%s.new" && mv "%s.new" "%s"\n' "$1" "$1" "$1"
    }
    recorder "$work/opened.txt" >"$stubs/xdg-open"
    recorder "$work/tool in run.txt" >"$run/pellomar"
    mkdir -p "$work/installed"
    recorder "$work/installed tool.txt" >"$work/installed/pellomar"
    chmod +x "$stubs/xdg-open" "$work/installed/pellomar" "$run/pellomar"
    trap stopProgram EXIT

    echo "-- no tool in the install folders"
    startProgram "$work" none
    # The start-up says so, then offers the Open dialog, whose Cancel keeps the bare name,
    # which a run starts from the current directory.
    answer "PellomarTester Error" Return
    answer "Open" Escape
    # Open Input PDF: the opener gets the demo PDF beside the installed program.
    answer "Korvalen Pellomar Tester" alt+o
    waitForFile "$work/opened.txt" "Alt+O opened nothing"
    [ "$(cat "$work/opened.txt")" = "$folder/FDF_demo.pdf" ] ||
        fail "Alt+O opened $(cat "$work/opened.txt"), not $folder/FDF_demo.pdf"
    [ -f "$(cat "$work/opened.txt")" ] || fail "Alt+O opened a file that does not exist"
    echo "Open Input PDF opened $(cat "$work/opened.txt")"
    executeAndCheck "$work" "$folder" "$work/tool in run.txt" ./pellomar
    stopProgram

    echo "-- the tool in the first install folder"
    startProgram "$work" found
    # No box at start: the first box after Alt+E is the log prompt.
    executeAndCheck "$work" "$folder" "$work/installed tool.txt" /opt/Korvalen/Pellomar/pellomar
    if xdotool search --onlyvisible --name "^PellomarTester Error\$" >/dev/null 2>&1; then
        fail "an error box showed although the tool was found"
    fi
    stopProgram
}

if [ "${1:-}" = "--first-run" ]; then
    firstRun "$2"
    exit 0
fi
if [ "${1:-}" = "--private-folders" ]; then
    shift
    privateFolders "$@"
fi

# ---- Both packages -----------------------------------------------------------------------

rm -rf build/package/packages build/windows/packages
cmake --preset package >/dev/null
cmake --build --preset package
cpack --preset package >/dev/null
cmake --preset windows >/dev/null
cmake --build --preset windows
cpack --preset windows >/dev/null

debs=(build/package/packages/*.deb)
zips=(build/windows/packages/*.zip)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "expected one .deb, found: ${debs[*]}"
[ ${#zips[@]} -eq 1 ] && [ -f "${zips[0]}" ] || fail "expected one .zip, found: ${zips[*]}"
deb="${debs[0]}" zip="${zips[0]}"

work="$(mktemp -d "${TMPDIR:-/tmp}/pellomar-package.XXXXXX")"
trap 'rm -rf "$work"' EXIT

# ---- The .deb: its control fields and the tree it installs --------------------------------

echo "== $deb"
dpkg-deb -f "$deb" Package Version Architecture Depends Recommends
depends="$(dpkg-deb -f "$deb" Depends)"
for library in libqt6core6 libqt6gui6 libqt6widgets6; do
    [[ ", $depends" == *", $library "* ]] || fail "Depends does not declare $library"
done

root="$work/root"
dpkg-deb -x "$deb" "$root"
cat >"$work/layout.expected" <<'EOF'
usr/bin/pellomar-tester
usr/lib/pellomar-tester/FDF_demo.fdf
usr/lib/pellomar-tester/FDF_demo.pdf
usr/lib/pellomar-tester/pellomar-tester
usr/share/applications/pellomar-tester.desktop
usr/share/icons/hicolor/scalable/apps/pellomar-tester.svg
EOF
(cd "$root" && find . ! -type d -printf '%P\n' | LC_ALL=C sort) >"$work/layout"
diff -u "$work/layout.expected" "$work/layout" || fail "the .deb installs another tree"

folder="$root/usr/lib/pellomar-tester"
[ -x "$folder/pellomar-tester" ] || fail "the program is not executable"
if readelf -S --wide "$folder/pellomar-tester" | grep -E '\.symtab|\.debug_' >/dev/null; then
    fail "the program is not stripped"
fi
for sample in FDF_demo.pdf FDF_demo.fdf; do
    cmp -s "samples/$sample" "$folder/$sample" || fail "$sample differs from samples/$sample"
done

link="$root/usr/bin/pellomar-tester"
[ -L "$link" ] || fail "usr/bin/pellomar-tester is not a link"
[[ "$(readlink "$link")" != /* ]] || fail "the link on PATH is absolute: $(readlink "$link")"
[ "$(readlink -f "$link")" = "$(realpath "$folder/pellomar-tester")" ] ||
    fail "the link on PATH does not lead to the program"

desktop="$root/usr/share/applications/pellomar-tester.desktop"
desktop-file-validate "$desktop" || fail "the .desktop entry is not valid"
[ "$(sed -n 's/^Exec=//p' "$desktop")" = "pellomar-tester" ] || fail "Exec is not the link's name"
icon="$(sed -n 's/^Icon=//p' "$desktop")"
svg="$root/usr/share/icons/hicolor/scalable/apps/$icon.svg"
[ -f "$svg" ] || fail "no icon $icon in the hicolor theme"
xmllint --noout "$svg" || fail "the icon is not well-formed"
grep -q '<svg' "$svg" || fail "the icon is not an SVG picture"
echo "layout: program with its demo files, relative link on PATH, valid .desktop entry, icon"

# ---- The .zip: one folder, the program and its demo files ---------------------------------

echo "== $zip"
unzip -l "$zip"
top="$(basename "$zip" .zip)"
printf '%s\n' "$top/FDF_demo.fdf" "$top/FDF_demo.pdf" "$top/PellomarTester.exe" \
    >"$work/zip.expected"
unzip -Z1 "$zip" | LC_ALL=C sort | diff -u "$work/zip.expected" - ||
    fail "the .zip holds other files"
unzip -q "$zip" -d "$work/zip"
for sample in FDF_demo.pdf FDF_demo.fdf; do
    cmp -s "samples/$sample" "$work/zip/$top/$sample" || fail "$sample in the .zip differs"
done
x86_64-w64-mingw32-nm "$work/zip/$top/PellomarTester.exe" 2>&1 | grep 'no symbols' >/dev/null ||
    fail "PellomarTester.exe is not stripped"

# ---- The installed program's first run ------------------------------------------------------

echo "== first run of the installed program under Xvfb"
if ! timeout -k 5 120 xvfb-run -a -s "-screen 0 1280x1024x24" \
    bash "$0" --first-run "$work"; then
    for log in "$work"/program-*.log; do
        [ -f "$log" ] && { echo "---- $(basename "$log"):" >&2; cat "$log" >&2; }
    done
    fail "the first run failed"
fi
echo "==== package checks passed"
