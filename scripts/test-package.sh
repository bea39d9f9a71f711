#!/usr/bin/env bash
# Builds the .deb and the .zip and checks what a new user gets: the .deb unpacked into a
# throwaway root (never installed on this machine) with its layout checked, then the installed
# program started from PATH under Xvfb. Its start-up boxes are answered as a user would, Open
# Input PDF goes to a stand-in xdg-open and Execute to a stand-in tool, and both must name the
# demo files installed beside the program. Every wait is bounded; any problem fails the stage.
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

firstRun() {
    local work="$1" root="$1/root" run="$1/run" stubs="$1/stubs"
    local folder
    folder="$(realpath "$root/usr/lib/pellomar-tester")"
    mkdir -p "$run" "$stubs" "$work/home" "$work/runtime"
    chmod 700 "$work/runtime"

    # The open buttons' opener and the tool: each records its arguments, one a line.
    printf '#!/bin/sh\nprintf "%%s\\n" "$@" >"%s.new" && mv "%s.new" "%s"\n' \
        "$work/opened.txt" "$work/opened.txt" "$work/opened.txt" >"$stubs/xdg-open"
    printf '#!/bin/sh\nprintf "%%s\\n" "$@" >"%s.new" && mv "%s.new" "%s"\n' \
        "$work/tool.txt" "$work/tool.txt" "$work/tool.txt" >"$run/pellomar"
    chmod +x "$stubs/xdg-open" "$run/pellomar"

    # A new user's bare environment, the installed link first on PATH after the stand-in opener.
    cd "$run"
    env -i PATH="$stubs:$root/usr/bin:/usr/bin:/bin" HOME="$work/home" LANG=C.UTF-8 \
        XDG_RUNTIME_DIR="$work/runtime" DISPLAY="$DISPLAY" XAUTHORITY="${XAUTHORITY:-}" \
        QT_QPA_PLATFORM=xcb pellomar-tester >"$work/program.log" 2>&1 &
    program=$!
    trap 'kill "$program" 2>/dev/null || true; wait "$program" 2>/dev/null || true' EXIT

    # No tool in the install folders: the start-up says so, then offers the Open dialog, whose
    # Cancel keeps the bare name, which a run starts from the current directory.
    answer "PellomarTester Error" Return
    answer "Open" Escape

    # Open Input PDF: the opener gets the demo PDF beside the installed program.
    answer "Korvalen Pellomar Tester" alt+o
    waitForFile "$work/opened.txt" "Alt+O opened nothing"
    [ "$(cat "$work/opened.txt")" = "$folder/FDF_demo.pdf" ] ||
        fail "Alt+O opened $(cat "$work/opened.txt"), not $folder/FDF_demo.pdf"
    [ -f "$(cat "$work/opened.txt")" ] || fail "Alt+O opened a file that does not exist"
    echo "Open Input PDF opened $(cat "$work/opened.txt")"

    # Execute: log name as offered, the command line shown, the start reported.
    answer "Korvalen Pellomar Tester" alt+e
    answer "PellomarTester Log File" Return
    answer "PellomarTester" Return
    answer "PellomarTester Message" Return
    waitForFile "$work/tool.txt" "Alt+E started no tool"
    printf '%s\n' -l "$run/pellomar.txt" -o "$folder/PellomarOutput.pdf" \
        "$folder/FDF_demo.pdf" "$folder/FDF_demo.fdf" >"$work/tool.expected"
    if ! diff -u "$work/tool.expected" "$work/tool.txt"; then
        fail "the tool got other arguments than the installed demo files"
    fi
    [ -f "$folder/FDF_demo.pdf" ] && [ -f "$folder/FDF_demo.fdf" ] ||
        fail "the tool was given demo files that do not exist"
    echo "Execute Pellomar started the tool with:"
    sed 's/^/    /' "$work/tool.txt"

    kill -0 "$program" 2>/dev/null || fail "the program ended by itself"
}

if [ "${1:-}" = "--first-run" ]; then
    firstRun "$2"
    exit 0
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

for tool in /opt/Korvalen/Pellomar/pellomar /usr/local/Korvalen/Pellomar/pellomar \
    /usr/local/bin/pellomar /usr/bin/pellomar; do
    [ ! -e "$tool" ] || fail "$tool exists: the first run wants a machine without the tool"
done
echo "== first run of the installed program under Xvfb"
if ! timeout -k 5 120 xvfb-run -a -s "-screen 0 1280x1024x24" \
    bash "$0" --first-run "$work"; then
    echo "---- the program's output:" >&2
    cat "$work/program.log" >&2 || true
    fail "the first run failed"
fi
echo "==== package checks passed"
