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

# ---- The window's icon and the Windows installer, on the display xvfb-run opened ---------

# Presses key $2 in the window titled exactly $1, once it shows (at most 30 s).
pressIn() {
    "$xWatch" press --title "$1" "$2" --seconds 30 || fail "could not press $2 in \"$1\""
}

# Waits at most 20 s for the first visible window of process $1; prints its id.
firstWindowOf() {
    "$xWatch" find --pid "$1" --seconds 20 || fail "no window of $2 appeared"
}

# The icon sizes a window hands the window manager for its title bar (_NET_WM_ICON).
windowIconSizes() {
    xprop -id "$1" _NET_WM_ICON | sed -n 's/.*Icon (\([0-9]*\) x [0-9]*).*/\1/p' | tr '\n' ' '
}

# The installed Linux program, started from PATH: its windows carry the icon.
linuxWindowIcon() {
    local work="$1" root="$1/root" icon="$1/icon"
    mkdir -p "$icon/home" "$icon/runtime"
    chmod 700 "$icon/runtime"
    (cd "$icon" && exec env -i PATH="$root/usr/bin:/usr/bin:/bin" HOME="$icon/home" \
        LANG=C.UTF-8 XDG_RUNTIME_DIR="$icon/runtime" DISPLAY="$DISPLAY" \
        XAUTHORITY="${XAUTHORITY:-}" QT_QPA_PLATFORM=xcb pellomar-tester \
        >"$icon/program.log" 2>&1) &
    iconProgram=$!
    trap 'kill "$iconProgram" 2>/dev/null || true; wait "$iconProgram" 2>/dev/null || true' EXIT
    local window sizes
    window="$(firstWindowOf "$iconProgram" "the installed program")"
    sizes="$(windowIconSizes "$window")"
    for size in 16 24 32 48 64 128; do
        [[ " $sizes" == *" $size "* ]] || fail "the window's icon lacks $size px (has: $sizes)"
    done
    echo "the Linux window's icon (_NET_WM_ICON) has the sizes $sizes"
}

# Silent install of the NSIS installer in a throwaway Wine prefix, a run of the installed
# program, then the silent uninstall, which must remove every file the install added.
windowsInstaller() {
    local work="$1" setup="$2" standIn="$3" expectedVersion="$4"
    local wine=/usr/lib/wine
    # No menu entries or icons in the user's home for what the installer adds to its prefix.
    export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
    export WINEPREFIX="$work/wine"
    mkdir -p "$WINEPREFIX"
    trap '/usr/lib/wine/wineserver -k 2>/dev/null || true' EXIT
    "$wine/wineserver" -p
    timeout 180 "$wine/wine64" wineboot --init >/dev/null 2>&1 || fail "wineboot did not finish"
    local drive="$WINEPREFIX/drive_c"
    local folder="$drive/Program Files/Korvalen/PellomarTester"
    local winFolder='C:\Program Files\Korvalen\PellomarTester'

    # A tool in the first install folder, so the start-up finds it and asks nothing.
    mkdir -p "$drive/Korvalen/Pellomar" "$drive/users/tester"
    cp "$standIn" "$drive/Korvalen/Pellomar/pellomar.exe"

    (cd "$drive" && find . -printf '%P\n' | LC_ALL=C sort) >"$work/wine-before"
    timeout 120 "$wine/wine64" "$setup" /S || fail "the silent install failed"
    (cd "$drive" && find . -printf '%P\n' | LC_ALL=C sort) >"$work/wine-installed"
    LC_ALL=C comm -13 "$work/wine-before" "$work/wine-installed" >"$work/wine-added"
    for file in PellomarTester.exe FDF_demo.pdf FDF_demo.fdf README.txt LICENSE.txt \
        Uninstall.exe; do
        [ -f "$folder/$file" ] || fail "the installer put no $file in $winFolder"
    done
    grep -q '/Start Menu/Programs/.*/Pellomar Tester\.lnk$' "$work/wine-added" ||
        fail "the installer made no Start-menu entry"
    echo "the silent install added:"
    sed 's/^/    /' "$work/wine-added"

    # The installed program: its icon in the title bar, then a run that names its demo files.
    local version
    version="$(cd "$drive" && timeout 60 "$wine/wine64" reg query \
        'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Korvalen PellomarTester' \
        /v DisplayVersion 2>/dev/null | tr -d '\r' | awk '$1 == "DisplayVersion" {print $3}')"
    [ "$version" = "$expectedVersion" ] ||
        fail "Programs and Features shows version '$version', not $expectedVersion"
    (cd "$drive/users/tester" && exec "$wine/wine64" "$winFolder\\PellomarTester.exe") &
    wineProgram=$!
    trap 'kill "$wineProgram" 2>/dev/null || true; /usr/lib/wine/wineserver -k 2>/dev/null || true' EXIT
    local window sizes
    window="$("$xWatch" find --title "Korvalen Pellomar Tester" --seconds 30)" ||
        fail "the installed PellomarTester.exe showed no window"
    sizes="$(windowIconSizes "$window")"
    [[ " $sizes" == *" 16 "* && " $sizes" == *" 32 "* ]] ||
        fail "the Windows title bar's icon lacks 16 or 32 px (has: $sizes)"
    echo "the Windows window's icon has the sizes $sizes"
    pressIn "Korvalen Pellomar Tester" alt+e
    pressIn "PellomarTester Log File" Return
    pressIn "PellomarTester" Return
    pressIn "PellomarTester Message" Return
    local record="$drive/Korvalen/Pellomar/arguments.txt"
    for _ in $(seq 100); do
        [ -s "$record" ] && break
        sleep 0.1
    done
    [ -s "$record" ] || fail "Alt+E started no tool from the installed program within 10 s"
    # The record writes each backslash twice.
    printf '%s\n' -l 'C:\users\tester\pellomar.txt' -o "$winFolder\\PellomarOutput.pdf" \
        "$winFolder\\FDF_demo.pdf" "$winFolder\\FDF_demo.fdf" | sed 's/\\/\\\\/g' \
        >"$work/wine-tool.expected"
    diff -u "$work/wine-tool.expected" "$record" ||
        fail "the installed program gave the tool other files than its demo files"
    echo "the installed program started the tool with its demo files"
    kill "$wineProgram" 2>/dev/null || true
    wait "$wineProgram" 2>/dev/null || true

    # The uninstaller copies itself away and returns at once: wait (at most 60 s) until all
    # that the install added is gone.
    timeout 60 "$wine/wine64" "$winFolder\\Uninstall.exe" /S || fail "the silent uninstall failed"
    local left
    for _ in $(seq 300); do
        left="$(cd "$drive" && while IFS= read -r path; do
            [ ! -e "$path" ] || echo "$path"
        done <"$work/wine-added")"
        [ -n "$left" ] || break
        sleep 0.2
    done
    [ -z "$left" ] || fail "60 s after the uninstall, these are left of the install: $left"
    echo "the silent uninstall removed everything the install added"
}

case "${1:-}" in
    --window-icon)
        linuxWindowIcon "$2"
        exit 0
        ;;
    --windows-installer)
        windowsInstaller "$2" "$3" "$4" "$5"
        exit 0
        ;;
esac

# ---- The first run, on the display xvfb-run opened (the script calls itself) -------------

# Gives the key to the window titled exactly $1, once it shows.
answer() {
    "$xWatch" press --title "$1" "$2" --seconds 20 || fail "could not press $2 in \"$1\""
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
    $sudo unshare --mount --propagation unchanged -- \
        bash "$0" --private-folders "$work" "$tools" "$(id -u)" "$(id -g)" "$DISPLAY" \
        "${XAUTHORITY:-}" >"$work/program-$tools.log" 2>&1 &
    program=$!
}

# Inside the namespace, as root: the install folders as wanted, then the program as the caller.
privateFolders() {
    local work="$1" tools="$2" uid="$3" gid="$4" display="$5" xauthority="$6"
    local root="$work/root" run="$work/run" stubs="$work/stubs" layers="$work/layers-$tools"
    # No mount made here may reach the machine's own namespace. Where the root is no mount point
    # (a chroot) it cannot be made private; that is safe only while no mount propagates at all.
    if ! mount --make-rprivate / 2>/dev/null && grep -q ' shared:' /proc/self/mountinfo; then
        fail "cannot keep the first run's mounts private: / is no mount point and mounts are shared"
    fi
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
    "$xWatch" absent --title "PellomarTester Error" ||
        fail "an error box showed although the tool was found"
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

bash scripts/install-deps.sh build qt windows package
source scripts/x-driver.sh
rm -rf build/package/packages build/windows/packages
cmake --preset package >/dev/null
cmake --build --preset package
cpack --preset package >/dev/null
cmake --preset windows >/dev/null
cmake --build --preset windows
cpack --preset windows >/dev/null

debs=(build/package/packages/*.deb)
zips=(build/windows/packages/*.zip)
setups=(build/windows/packages/*-setup.exe)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "expected one .deb, found: ${debs[*]}"
[ ${#zips[@]} -eq 1 ] && [ -f "${zips[0]}" ] || fail "expected one .zip, found: ${zips[*]}"
[ ${#setups[@]} -eq 1 ] && [ -f "${setups[0]}" ] ||
    fail "expected one installer, found: ${setups[*]}"
deb="${debs[0]}" zip="${zips[0]}" setup="${setups[0]}"

work="$(mktemp -d "${TMPDIR:-/tmp}/pellomar-package.XXXXXX")"
trap 'rm -rf "$work"' EXIT
# What the tools leave in the temporary folder (lintian's caches, Wine's server sockets) goes
# with the stage's own folder.
mkdir "$work/tmp"
export TMPDIR="$work/tmp"

# ---- The .deb: its control fields and the tree it installs --------------------------------

echo "== $deb"
dpkg-deb -f "$deb" Package Version Architecture Depends Recommends
depends="$(dpkg-deb -f "$deb" Depends)"
for library in libqt6core6 libqt6gui6 libqt6widgets6; do
    [[ ", $depends" == *", $library "* ]] || fail "Depends does not declare $library"
done

root="$work/root"
dpkg-deb -x "$deb" "$root"
icon_sizes=(16 24 32 48 64 128 256)
{
    cat <<'EOF'
usr/bin/pellomar-tester
usr/lib/pellomar-tester/FDF_demo.fdf
usr/lib/pellomar-tester/FDF_demo.pdf
usr/lib/pellomar-tester/pellomar-tester
usr/share/applications/pellomar-tester.desktop
usr/share/doc/pellomar-tester/changelog.gz
usr/share/doc/pellomar-tester/copyright
usr/share/icons/hicolor/scalable/apps/pellomar-tester.svg
usr/share/lintian/overrides/pellomar-tester
usr/share/man/man1/pellomar-tester.1.gz
usr/share/metainfo/com.korvalen.pellomar_tester.metainfo.xml
EOF
    for size in "${icon_sizes[@]}"; do
        echo "usr/share/icons/hicolor/${size}x${size}/apps/pellomar-tester.png"
    done
} | LC_ALL=C sort >"$work/layout.expected"
(cd "$root" && find . ! -type d -printf '%P\n' | LC_ALL=C sort) >"$work/layout"
diff -u "$work/layout.expected" "$work/layout" || fail "the .deb installs another tree"

folder="$root/usr/lib/pellomar-tester"
[ -x "$folder/pellomar-tester" ] || fail "the program is not executable"
if readelf -S --wide "$folder/pellomar-tester" | grep -E '\.symtab|\.debug_|\.comment' >/dev/null; then
    fail "the program is not stripped (of its symbols, debug sections or .comment)"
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
for size in "${icon_sizes[@]}"; do
    png="$root/usr/share/icons/hicolor/${size}x${size}/apps/$icon.png"
    file -b "$png" | grep -q "^PNG image data, $size x $size," ||
        fail "the ${size}x${size} icon is $(file -b "$png")"
done
echo "layout: program with its demo files, relative link on PATH, valid .desktop entry, icons"

# ---- The .deb as Debian judges it: lintian, AppStream, hardening --------------------------

metainfo="$root/usr/share/metainfo/com.korvalen.pellomar_tester.metainfo.xml"
appstreamcli validate --pedantic --no-net "$metainfo" || fail "the metainfo is not valid"
appstreamcli validate-tree --pedantic --no-net "$root" ||
    fail "the metainfo, the .desktop entry and the icons do not agree"
grep -q '<launchable type="desktop-id">pellomar-tester.desktop</launchable>' "$metainfo" ||
    fail "the metainfo does not launch the .desktop entry"
[ "$(sed -n 's/.*<release version="\([^"]*\)".*/\1/p' "$metainfo")" = \
    "$(dpkg-deb -f "$deb" Version)" ] || fail "the metainfo's release is not the package's version"
zcat "$root/usr/share/doc/pellomar-tester/changelog.gz" | head -1 |
    grep -qF "pellomar-tester ($(dpkg-deb -f "$deb" Version))" ||
    fail "the changelog's first entry is not the package's version"

# The lintian override of the fortify check holds only while every compile is fortified.
compiles="$(grep -c '"command"' build/package/compile_commands.json)"
fortified="$(grep -c '"command".*-D_FORTIFY_SOURCE=2 -fstack-protector-strong' \
    build/package/compile_commands.json)"
[ "$compiles" -gt 0 ] && [ "$compiles" -eq "$fortified" ] ||
    fail "only $fortified of $compiles compiles of the package have Debian's hardening flags"
readelf -d "$folder/pellomar-tester" | grep -q 'FLAGS_1.*NOW.*PIE' ||
    fail "the program is not a PIE bound at start (-z now)"
readelf -lW "$folder/pellomar-tester" | grep -q GNU_RELRO || fail "the program has no RELRO"

# Errors and warnings fail; the information and pedantic tags are shown for the reader.
lintian_status=0
lintian --fail-on error,warning -EvIL +pedantic "$deb" >"$work/lintian.txt" \
    2>"$work/lintian.err" || lintian_status=$?
echo "lintian -EvIL +pedantic:"
sed 's/^/    /' "$work/lintian.txt"
if [ "$lintian_status" -ne 0 ]; then
    cat "$work/lintian.err" >&2
    fail "lintian reports an error or a warning"
fi

# ---- The .zip: one folder, the program, its demo files, the README and the licence --------

echo "== $zip"
unzip -l "$zip"
top="$(basename "$zip" .zip)"
printf '%s\n' "$top/FDF_demo.fdf" "$top/FDF_demo.pdf" "$top/LICENSE.txt" \
    "$top/PellomarTester.exe" "$top/README.txt" >"$work/zip.expected"
unzip -Z1 "$zip" | LC_ALL=C sort | diff -u "$work/zip.expected" - ||
    fail "the .zip holds other files"
unzip -q "$zip" -d "$work/zip"
for sample in FDF_demo.pdf FDF_demo.fdf; do
    cmp -s "samples/$sample" "$work/zip/$top/$sample" || fail "$sample in the .zip differs"
done
x86_64-w64-mingw32-nm "$work/zip/$top/PellomarTester.exe" 2>&1 | grep 'no symbols' >/dev/null ||
    fail "PellomarTester.exe is not stripped"
for text in README.md:README.txt LICENSE:LICENSE.txt; do
    sed 's/$/\r/' "${text%%:*}" | cmp -s - "$work/zip/$top/${text##*:}" ||
        fail "${text##*:} in the .zip is not ${text%%:*} with Windows line ends"
done

# The .exe's resources: its first icon group is ours, in every size; the version information
# names the copyright; the manifest carries the package's version and asks for no elevation.
exe="$work/zip/$top/PellomarTester.exe"
first_group="$(wrestool -l --type=14 "$exe" | head -1)"
[[ "$first_group" == "--type=14 --name=1 "* ]] ||
    fail "the .exe's first icon group is not the program's icon: $first_group"
wrestool -x --type=14 --name=1 "$exe" -o "$work/exe.ico"
for size in "${icon_sizes[@]}"; do
    icotool -l "$work/exe.ico" | grep -q -- "--width=$size --height=$size " ||
        fail "the .exe's icon has no ${size}x${size} image"
done
wrestool -x --raw --type=16 "$exe" >"$work/exe.version"
strings -el "$work/exe.version" | grep -A1 -x LegalCopyright |
    grep -q '^Copyright (C) 2026 Korvalen' || fail "the .exe names no LegalCopyright"
wrestool -x --raw --type=24 "$exe" >"$work/exe.manifest"
xmllint --noout "$work/exe.manifest" || fail "the .exe's manifest is not well-formed"
grep -q "name=\"Korvalen.PellomarTester\" version=\"$(dpkg-deb -f "$deb" Version).0\"" \
    "$work/exe.manifest" || fail "the .exe's manifest carries another version"
grep -q '<requestedExecutionLevel level="asInvoker"' "$work/exe.manifest" ||
    fail "the .exe's manifest does not ask for asInvoker"
echo "PellomarTester.exe: icon group 1 with ${icon_sizes[*]} px, LegalCopyright, manifest"

# ---- The Windows installer and the window icons, each on an Xvfb display -------------------

echo "== $setup under Wine"
if ! timeout -k 5 600 xvfb-run -a -s "-screen 0 1280x1024x24" bash "$0" --windows-installer \
    "$work" "$setup" build/windows/tests/support/pellomar_stand_in.exe \
    "$(dpkg-deb -f "$deb" Version)"; then
    fail "the Windows installer failed"
fi
echo "== the window icon of the installed Linux program"
if ! timeout -k 5 120 xvfb-run -a -s "-screen 0 1280x1024x24" bash "$0" --window-icon "$work"
then
    echo "---- the program's output:" >&2
    cat "$work/icon/program.log" >&2 || true
    fail "the window icon check failed"
fi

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
