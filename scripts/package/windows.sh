#!/usr/bin/env bash
# The Windows packages: the .zip (one folder: the program, its demo files, the README and the
# licence) with the .exe's resources, the installer's own resources, then the NSIS installer
# under Wine, for all users and for the current user alone: a silent install with its Apps entry
# and one Start-menu entry, a run of the installed program started from that entry that must
# name its demo files, offer the log in Documents and an output it can write (in Documents where
# the install folder is read-only, as Program Files is for a user without administrator rights;
# beside the program in the user's own install), and the silent uninstall, which must remove
# every file and key the install added.
# Usage: windows.sh ZIP SETUP VERSION FILE_VERSION STAND_IN WORK
set -euo pipefail
cd "$(dirname "$0")/../.."
source scripts/session.sh
source scripts/package/checks.sh
zip="$1" setup="$2" expectedVersion="$3" fileVersion="$4" standIn="$5" work="$6"
setupPath="$(realpath "$setup")"
mkdir -p "$work"

# The version information of the program $1 (saved to $2): the numbers of file and product
# version are $fileVersion, their texts $expectedVersion, the product is PellomarTester.
checkVersionResource() {
    wrestool -x --raw --type=16 "$1" >"$2" || fail "$(basename "$1") has no version information"
    local numbers
    numbers="$(perl -0777 -ne 'printf "%d.%d.%d.%d %d.%d.%d.%d", map { ($_ >> 16, $_ & 0xffff) }
        unpack("V4", $1) if /\xbd\x04\xef\xfe.{4}(.{16})/s' "$2")"
    [ "$numbers" = "$fileVersion $fileVersion" ] ||
        fail "$(basename "$1")'s file and product version are $numbers, not $fileVersion"
    for key in FileVersion ProductVersion; do
        strings -el "$2" | grep -A1 -x "$key" | tail -1 | grep -qxF "$expectedVersion" ||
            fail "$(basename "$1")'s $key is not $expectedVersion"
    done
    strings -el "$2" | grep -A1 -x ProductName | tail -1 | grep -qx PellomarTester ||
        fail "$(basename "$1")'s version information names another product than PellomarTester"
}

# The flags of the version information $1: VS_FF_PRERELEASE (2) for a build after a release.
versionFlags() {
    perl -0777 -ne 'printf "%d", unpack("V", $1) if /\xbd\x04\xef\xfe.{24}(.{4})/s' "$1"
}

# Makes the folder $1 one this user cannot write in, as Program Files is for a user without
# administrator rights: root is held off by the immutable flag, anyone else by the mode.
lockFolder() {
    if [ "$(id -u)" -eq 0 ]; then
        chattr +i "$1" || fail "cannot make $1 read-only (chattr +i)"
    else
        chmod a-w "$1"
    fi
}
unlockFolder() {
    if [ "$(id -u)" -eq 0 ]; then
        chattr -i "$1" 2>/dev/null || true
    else
        chmod u+w "$1" 2>/dev/null || true
    fi
}

# ---- The .zip ----------------------------------------------------------------------------------

echo "== $zip"
step "the .zip's files"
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
sed 's/$/\r/' LICENSE | cmp -s - "$work/zip/$top/LICENSE.txt" ||
    fail "LICENSE.txt in the .zip is not LICENSE with Windows line ends"
# README.txt: the user's guide in plain text, each line ending in CR LF, no Markdown left, no
# developers' material, nothing that names a file the package lacks.
readme="$work/zip/$top/README.txt"
[ "$(grep -c $'\r$' "$readme")" -eq "$(wc -l <"$readme")" ] ||
    fail "README.txt has lines without Windows line ends"
tr -d '\r' <"$readme" >"$work/readme.txt"
head -2 "$work/readme.txt" | diff - <(printf 'PellomarTester\n==============\n') >/dev/null ||
    fail "README.txt does not begin with the program's name as its title"
for heading in "Getting started" "The keyboard" "Messages and what to do" "Where files go" "Licence"; do
    grep -qx "$heading" "$work/readme.txt" || fail "README.txt has no section \"$heading\""
done
for markup in '](' '**' '`' '![' 'docs/' 'scripts/' 'For developers' 'How fast it starts'; do
    ! grep -qF -- "$markup" "$work/readme.txt" || fail "README.txt still holds \"$markup\""
done
# Tables read as indented entries: no Markdown row is left, and no line is wider than 100
# columns but a command shown whole (a line of README.md as it is).
! grep -q '^|' "$work/readme.txt" || fail "README.txt still holds a table's rows"
perl -CSD -nle 'print if length > 100' "$work/readme.txt" | { grep -vxF -f README.md || true; } \
    >"$work/readme.wide"
[ ! -s "$work/readme.wide" ] ||
    fail "README.txt has lines wider than 100 columns: $(cat "$work/readme.wide")"
echo "README.txt: the user's guide, $(wc -l <"$work/readme.txt") lines of plain text, CR LF," \
    "none wider than 100 columns but a command shown whole"

# The .exe's resources: its first icon group is ours, in every size; the version information
# names the copyright; the manifest carries the package's version and asks for no elevation.
step "the .exe's resources"
exe="$work/zip/$top/PellomarTester.exe"
first_group="$(wrestool -l --type=14 "$exe" | head -1)"
[[ "$first_group" == "--type=14 --name=1 "* ]] ||
    fail "the .exe's first icon group is not the program's icon: $first_group"
wrestool -x --type=14 --name=1 "$exe" -o "$work/exe.ico"
for size in "${iconSizes[@]}"; do
    icotool -l "$work/exe.ico" | grep -q -- "--width=$size --height=$size " ||
        fail "the .exe's icon has no ${size}x${size} image"
done
checkVersionResource "$exe" "$work/exe.version"
prerelease=0
[[ "$expectedVersion" != *"~dev."* ]] || prerelease=2
[ $(($(versionFlags "$work/exe.version") & 2)) -eq "$prerelease" ] ||
    fail "the .exe's VS_FF_PRERELEASE flag does not say whether $expectedVersion is a release"
strings -el "$work/exe.version" | grep -A1 -x LegalCopyright |
    grep -q '^Copyright (C) 2026 Korvalen' || fail "the .exe names no LegalCopyright"
wrestool -x --raw --type=24 "$exe" >"$work/exe.manifest"
xmllint --noout "$work/exe.manifest" || fail "the .exe's manifest is not well-formed"
grep -q "name=\"Korvalen.PellomarTester\" version=\"$fileVersion\"" "$work/exe.manifest" ||
    fail "the .exe's manifest carries another version than $fileVersion"
grep -q '<requestedExecutionLevel level="asInvoker"' "$work/exe.manifest" ||
    fail "the .exe's manifest does not ask for asInvoker"
# Paths past MAX_PATH, where the system's long-path setting allows them.
grep -q '<longPathAware [^>]*>true</longPathAware>' "$work/exe.manifest" ||
    fail "the .exe's manifest does not declare it long-path aware"
# Hardened as the Linux program: the stack protector's and the fortified calls' own messages
# are in the stripped program, and Windows is told it needs no Terminal Server shims.
strings -a "$exe" >"$work/exe.strings"
for message in "stack smashing detected" "buffer overflow detected"; do
    grep -qF "*** $message ***" "$work/exe.strings" ||
        fail "PellomarTester.exe has no \"$message\": built without -fstack-protector-strong or -D_FORTIFY_SOURCE=2"
done
characteristics="$(x86_64-w64-mingw32-objdump -p "$exe" | sed -n '/^DllCharacteristics/,/^[A-Z]/p')"
for flag in TERMINAL_SERVICE_AWARE DYNAMIC_BASE HIGH_ENTROPY_VA NX_COMPAT; do
    grep -qw "$flag" <<<"$characteristics" || fail "PellomarTester.exe is not $flag"
done
echo "PellomarTester.exe: icon group 1 with ${iconSizes[*]} px, version $expectedVersion" \
    "($fileVersion, flags $(versionFlags "$work/exe.version")), LegalCopyright, manifest" \
    "(long-path aware), stack protector, fortified calls, TERMINAL_SERVICE_AWARE, DYNAMIC_BASE," \
    "HIGH_ENTROPY_VA, NX_COMPAT"

# The installer's resources: the program's icon, its version, a DPI-aware manifest.
step "the installer's resources"
checkVersionResource "$setup" "$work/setup.version"
wrestool -x --type=14 "$setup" -o "$work/setup.ico" 2>/dev/null ||
    wrestool -x --type=14 --name=103 "$setup" -o "$work/setup.ico"
for size in 16 32 48; do
    icotool -x --width="$size" --height="$size" "$work/exe.ico" -o "$work/exe-$size.png"
    icotool -x --width="$size" --height="$size" "$work/setup.ico" -o "$work/setup-$size.png"
    cmp -s "$work/exe-$size.png" "$work/setup-$size.png" ||
        fail "the installer's ${size}x${size} icon is not the program's"
done
wrestool -x --raw --type=24 "$setup" >"$work/setup.manifest"
xmllint --noout "$work/setup.manifest" || fail "the installer's manifest is not well-formed"
grep -q '<dpiAware[^>]*>true</dpiAware>' "$work/setup.manifest" ||
    fail "the installer's manifest is not DPI-aware"
# Administrator rights when the user has them, never demanded: a user without them installs for
# themselves.
grep -q '<requestedExecutionLevel level="highestAvailable"' "$work/setup.manifest" ||
    fail "the installer's manifest does not ask for highestAvailable"
echo "the installer: the program's icon, version $expectedVersion ($fileVersion), DPI-aware," \
    "highestAvailable"

# ---- The installer -----------------------------------------------------------------------------

echo "== $setup under Wine"
# Wine links the prefix's Documents to the home's own: a home of the stage's, so nothing of the
# machine's is met or written.
export HOME="$work/home"
mkdir -p "$HOME"
startWineSession
drive="$WINEPREFIX/drive_c"
user="$(cd "$drive" && "$wine_bin/wine64" cmd /c echo %USERNAME% | tr -d '\r')"
documents="$drive/users/$user/Documents"
winDocuments="C:\\users\\$user\\Documents"
keyName='Software\Microsoft\Windows\CurrentVersion\Uninstall\Korvalen PellomarTester'

# The value of NAME under the key $uninstallKey, as "TYPE VALUE".
appsEntry() {
    (cd "$drive" && timeout 60 "$wine_bin/wine64" reg query "$uninstallKey" /v "$1" 2>/dev/null) |
        tr -d '\r' | awk -v name="$1" '$1 == name {$1 = ""; sub(/^ /, ""); print}'
}
registryHas() {
    (cd "$drive" && timeout 60 "$wine_bin/wine64" reg query "$1" >/dev/null 2>&1)
}

# A tool in the first install folder, so the start-up finds it and asks nothing.
mkdir -p "$drive/Korvalen/Pellomar"
cp "$standIn" "$drive/Korvalen/Pellomar/pellomar.exe"
record="$drive/Korvalen/Pellomar/arguments.txt"

# Goes through the installer's pages with Return, as a user who takes every default: Next,
# I Agree, for all users, the folder, Install, then Finish with "Run Pellomar Tester" checked.
# The pages change the window's title between "Pellomar Tester Setup" and the same with a blank.
throughThePages() {
    local title pressed
    xWatch find --title "Pellomar Tester Setup" >/dev/null || fail "the installer showed no window"
    for _ in $(seq 30); do
        pressed=""
        for title in "Pellomar Tester Setup" "Pellomar Tester Setup "; do
            if xWatch find --title "$title" --seconds 1 >/dev/null 2>&1; then
                xWatch press --title "$title" Return --seconds 5 >/dev/null 2>&1 && pressed=yes
                break
            fi
        done
        [ -n "$pressed" ] || return 0
        # A page takes a moment to follow the last; a Return meanwhile (the files being
        # copied) does nothing, the next one goes on.
        sleep 1
    done
    fail "the installer's window was still there after 30 presses of Return"
}

# What an install is: its folder's files by their hashes, its Start-menu entry, its Apps entry.
installState() {
    (cd "$folder" && sha256sum -- *)
    ls "$drive/${link}"
    appsEntry DisplayVersion
}

# The window id of the setup's message box once it is another than $1 (at most 30 s).
setupBox() {
    local box
    for _ in $(seq 30); do
        box="$(xWatch find --title "Pellomar Tester Setup" --seconds 30)" || break
        [ "$box" = "$1" ] || {
            echo "$box"
            return 0
        }
        sleep 1
    done
    fail "the setup showed no message box"
}

# While the installed program runs, nothing replaces or removes it: the silent setup and the
# silent uninstall (run in place, so its exit code is its own) exit with 2 and change nothing;
# the setup through its pages asks to close it first, where Cancel leaves it all as it was and
# Retry, once the program is closed, goes on (to the question whether to uninstall the earlier
# install, which is then refused). Ends the program.
whileTheProgramRuns() {
    step "a setup and an uninstall while the installed program runs, for $mode"
    installState >"$work/state-before"
    local status=0
    timeout 120 "$wine_bin/wine64" "$setup" /S "/$mode" || status=$?
    [ "$status" -eq 2 ] || fail "the silent setup over the running program exited with $status, not 2"
    status=0
    timeout 60 "$wine_bin/wine64" "$winFolder\Uninstall.exe" "/$mode" /S "_?=$winFolder" ||
        status=$?
    [ "$status" -eq 2 ] ||
        fail "the silent uninstall of the running program exited with $status, not 2"
    installState | diff -u "$work/state-before" - ||
        fail "a silent setup or uninstall changed the install while its program ran"
    echo "silent setup and uninstall: exit code 2, the install unchanged"

    local installer box
    (cd "$drive" && exec timeout 120 "$wine_bin/wine64" "$setupPath") &
    installer=$!
    onExit stopProcess "$installer"
    box="$(setupBox "")"
    xWatch press --title "Pellomar Tester Setup" Escape --seconds 5 >/dev/null ||
        fail "could not press Escape in the setup's box"
    status=0
    wait "$installer" || status=$?
    [ "$status" -eq 2 ] || fail "Cancel on the setup's box over the running program gave $status"
    (cd "$drive" && exec timeout 120 "$wine_bin/wine64" "$setupPath") &
    installer=$!
    onExit stopProcess "$installer"
    box="$(setupBox "")"
    stopProcess "$program"
    [ -z "$starter" ] || stopProcess "$starter"
    for _ in $(seq 100); do
        kill -0 "$program" 2>/dev/null || break
        sleep 0.1
    done
    ! kill -0 "$program" 2>/dev/null || fail "the installed program did not end within 10 s"
    xWatch press --title "Pellomar Tester Setup" Return --seconds 5 >/dev/null ||
        fail "could not press Retry in the setup's box"
    setupBox "$box" >/dev/null
    xWatch press --title "Pellomar Tester Setup" Escape --seconds 5 >/dev/null ||
        fail "could not press Cancel in the setup's question"
    # Exit code 1, a cancelled question; the box about the running program would have given 2.
    status=0
    wait "$installer" || status=$?
    [ "$status" -eq 1 ] ||
        fail "Retry on the setup's box, with the program closed, did not go on (exit code $status)"
    installState | diff -u "$work/state-before" - ||
        fail "the setup through its pages changed the install"
    echo "the setup through its pages: asked to close the program; Cancel left it all, Retry" \
        "went on once it was closed"
}

# Installs in MODE (AllUsers or CurrentUser), silently or through its pages (HOW), checks the
# files, the one Start-menu entry and the Apps entry, starts the program from that entry (or
# sees the finish page start it) and runs the tool, then uninstalls silently and checks that
# nothing of the install is left. With LOCKED the install folder is made read-only before the
# run, as Program Files is for a user without administrator rights: the output then goes to
# Documents, beside the log; otherwise it stays beside the program.
installRunUninstall() {
    local mode="$1" root="$2" winFolder="$3" shortcut="$4" locked="$5" how="$6" running="${7:-}"
    local folder="$drive/${winFolder#C:\\}"
    folder="${folder//\\//}"
    uninstallKey="$root\\$keyName"
    local output="$winFolder\\PellomarOutput.pdf"
    [ "$locked" != locked ] || output="$winDocuments\\PellomarOutput.pdf"

    step "the $how install for $mode"
    (cd "$drive" && find . -printf '%P\n' | LC_ALL=C sort) >"$work/wine-before"
    if [ "$how" = silent ]; then
        timeout 120 "$wine_bin/wine64" "$setup" /S "/$mode" ||
            fail "the silent install failed with exit code $?"
    else
        (cd "$drive" && exec timeout 120 "$wine_bin/wine64" "$setupPath") &
        local installer=$!
        onExit stopProcess "$installer"
        throughThePages
        wait "$installer" || fail "the installer went through its pages and failed"
    fi
    (cd "$drive" && find . -printf '%P\n' | LC_ALL=C sort) >"$work/wine-installed"
    LC_ALL=C comm -13 "$work/wine-before" "$work/wine-installed" >"$work/wine-added"
    for file in PellomarTester.exe FDF_demo.pdf FDF_demo.fdf README.txt LICENSE.txt Uninstall.exe; do
        [ -f "$folder/$file" ] || fail "the installer put no $file in $winFolder"
    done
    local link="${shortcut#C:\\}"
    link="${link//\\//}"
    grep -qxF "$link" "$work/wine-added" ||
        fail "the installer made no Start-menu entry $shortcut"
    [ "$(grep -c '\.lnk$' "$work/wine-added")" -eq 1 ] ||
        fail "the installer made other shortcuts too: $(grep '\.lnk$' "$work/wine-added")"
    echo "the $how install for $mode added:"
    sed 's/^/    /' "$work/wine-added"

    step "the Apps entry for $mode"
    {
        echo "DisplayName REG_SZ Pellomar Tester"
        echo "DisplayVersion REG_SZ $expectedVersion"
        echo "Publisher REG_SZ Korvalen"
        echo "DisplayIcon REG_SZ $winFolder\\PellomarTester.exe"
        echo "InstallLocation REG_SZ $winFolder"
        echo "UninstallString REG_SZ \"$winFolder\\Uninstall.exe\" /$mode"
        echo "QuietUninstallString REG_SZ \"$winFolder\\Uninstall.exe\" /$mode /S"
        echo "NoModify REG_DWORD 0x1"
        echo "NoRepair REG_DWORD 0x1"
    } >"$work/apps.expected"
    local name
    while read -r name _; do
        echo "$name $(appsEntry "$name")"
    done <"$work/apps.expected" >"$work/apps"
    diff -u "$work/apps.expected" "$work/apps" || fail "the Apps entry is not as a user expects it"
    local size
    size="$(appsEntry EstimatedSize)"
    [[ "$size" =~ ^REG_DWORD\ +0x([0-9a-f]+)$ ]] && [ $((16#${BASH_REMATCH[1]})) -gt 0 ] ||
        fail "the Apps entry's EstimatedSize is '$size'"
    echo "the Apps entry in $root: $(tr '\n' ';' <"$work/apps") EstimatedSize" \
        "$((16#${BASH_REMATCH[1]})) KiB"

    # The installed program, started from its Start-menu entry: its icon in the title bar, then
    # a run that names its demo files, offers the log in Documents and an output it can write.
    rm -f "$record"
    starter=""
    if [ "$how" = silent ]; then
        step "the installed PellomarTester.exe for $mode, from the Start menu"
        if [ "$locked" = locked ]; then
            lockFolder "$folder"
            onExit unlockFolder "$folder"
        fi
        (cd "$drive" && exec "$wine_bin/wine64" start /wait "$shortcut") &
        starter=$!
        onExit stopProcess "$starter"
    else
        step "the installed PellomarTester.exe for $mode, run by the finish page"
    fi
    local window
    window="$(xWatch find --title "Korvalen Pellomar Tester")" ||
        fail "the Start-menu entry showed no window of PellomarTester.exe"
    # The program is start's child: ended by its own process, whose id its window names.
    program="$(xprop -id "$window" _NET_WM_PID | sed -n 's/.* = \([0-9]*\)$/\1/p')"
    [ -n "$program" ] || fail "the program's window names no process"
    onExit stopProcess "$program"
    sizes="$(windowIconSizes "$window")"
    [[ " $sizes" == *" 16 "* && " $sizes" == *" 32 "* ]] ||
        fail "the Windows title bar's icon lacks 16 or 32 px (has: $sizes)"
    echo "the Windows window's icon has the sizes $sizes"
    pressIn "Korvalen Pellomar Tester" alt+e
    pressIn "PellomarTester Log File" Return
    pressIn "PellomarTester" Return
    pressIn "PellomarTester Message" Return
    waitForFile "$record" "Alt+E started no tool from the installed program within 10 s"
    # The record writes each backslash twice.
    printf '%s\n' -l "$winDocuments\\pellomar.txt" -o "$output" \
        "$winFolder\\FDF_demo.pdf" "$winFolder\\FDF_demo.fdf" | sed 's/\\/\\\\/g' \
        >"$work/wine-tool.expected"
    diff -u "$work/wine-tool.expected" "$record" ||
        fail "the program from the Start menu gave the tool other files than its demo files, the log in Documents and $output"
    local unixOutput="$drive/${output#C:\\}"
    unixOutput="${unixOutput//\\//}"
    : >"$unixOutput" || fail "the output $output cannot be written"
    rm -f "$unixOutput"
    echo "from the Start menu the program offered the log in $winDocuments, the output" \
        "$output, and started the tool with its demo files"
    [ -z "$running" ] || whileTheProgramRuns
    stopProcess "$program"
    [ -z "$starter" ] || stopProcess "$starter"
    unlockFolder "$folder"

    # The uninstaller copies itself away and returns at once: wait (at most 60 s) until all that
    # the install added is gone.
    step "the silent uninstall for $mode"
    timeout 60 "$wine_bin/wine64" "$winFolder\\Uninstall.exe" "/$mode" /S ||
        fail "the silent uninstall failed with exit code $?"
    local left=""
    for _ in $(seq 300); do
        left="$(cd "$drive" && while IFS= read -r path; do
            [ ! -e "$path" ] || echo "$path"
        done <"$work/wine-added")"
        [ -n "$left" ] || break
        sleep 0.2
    done
    [ -z "$left" ] || fail "60 s after the uninstall, these are left of the install: $left"
    ! registryHas "$uninstallKey" || fail "the Apps entry is left after the uninstall"
    for key in 'HKLM\Software\Korvalen' 'HKCU\Software\Korvalen'; do
        ! registryHas "$key" || fail "$key is left after the uninstall"
    done
    echo "the silent uninstall removed every file and key the install added"
}

for key in 'HKLM\Software\Korvalen' 'HKCU\Software\Korvalen'; do
    ! registryHas "$key" || fail "the new prefix already has $key"
done
allUsersFolder='C:\Program Files\Korvalen\PellomarTester'
allUsersShortcut='C:\ProgramData\Microsoft\Windows\Start Menu\Programs\Pellomar Tester.lnk'
installRunUninstall AllUsers HKLM "$allUsersFolder" "$allUsersShortcut" locked silent
installRunUninstall AllUsers HKLM "$allUsersFolder" "$allUsersShortcut" writable pages
# The user's own program folder is Windows' (FOLDERID_UserProgramFiles), made on demand and kept;
# a fresh prefix has none yet.
mkdir -p "$drive/users/$user/AppData/Local/Programs"
installRunUninstall CurrentUser HKCU "C:\\users\\$user\\AppData\\Local\\Programs\\Korvalen\\PellomarTester" \
    "C:\\users\\$user\\AppData\\Roaming\\Microsoft\\Windows\\Start Menu\\Programs\\Pellomar Tester.lnk" \
    writable silent running

# One tester at a time: an install for the current user replaces one for all users, and the
# other way round, so Settings > Apps and the Start menu never show two "Pellomar Tester".
installedAs() {
    local found=""
    registryHas "HKLM\\$keyName" && found+="AllUsers "
    registryHas "HKCU\\$keyName" && found+="CurrentUser "
    [ -f "$drive/Program Files/Korvalen/PellomarTester/PellomarTester.exe" ] && found+="files:AllUsers "
    [ -f "$drive/users/$user/AppData/Local/Programs/Korvalen/PellomarTester/PellomarTester.exe" ] &&
        found+="files:CurrentUser "
    echo "$found"
}
step "an install for one mode replaces the install for the other"
timeout 120 "$wine_bin/wine64" "$setup" /S /AllUsers ||
    fail "the silent install for AllUsers failed with exit code $?"
for mode in CurrentUser AllUsers; do
    timeout 120 "$wine_bin/wine64" "$setup" /S "/$mode" ||
        fail "the silent install for $mode failed with exit code $?"
    [ "$(installedAs)" = "$mode files:$mode " ] ||
        fail "after an install for $mode over the other mode, these are installed: $(installedAs)"
    echo "an install for $mode replaced the other: only $(installedAs)"
done
timeout 60 "$wine_bin/wine64" "$allUsersFolder\\Uninstall.exe" /AllUsers /S "_?=$allUsersFolder" ||
    fail "the last silent uninstall failed with exit code $?"
