#!/usr/bin/env bash
# The Windows packages: the .zip (one folder: the program, its demo files, the README and the
# licence) with the .exe's resources, then the NSIS installer under Wine: a silent install, a run
# of the installed program that must name its demo files, and the silent uninstall, which must
# remove every file the install added.
# Usage: windows.sh ZIP SETUP VERSION STAND_IN WORK
set -euo pipefail
cd "$(dirname "$0")/../.."
source scripts/session.sh
source scripts/package/checks.sh
zip="$1" setup="$2" expectedVersion="$3" standIn="$4" work="$5"
mkdir -p "$work"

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
for text in README.md:README.txt LICENSE:LICENSE.txt; do
    sed 's/$/\r/' "${text%%:*}" | cmp -s - "$work/zip/$top/${text##*:}" ||
        fail "${text##*:} in the .zip is not ${text%%:*} with Windows line ends"
done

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
wrestool -x --raw --type=16 "$exe" >"$work/exe.version"
strings -el "$work/exe.version" | grep -A1 -x LegalCopyright |
    grep -q '^Copyright (C) 2026 Korvalen' || fail "the .exe names no LegalCopyright"
wrestool -x --raw --type=24 "$exe" >"$work/exe.manifest"
xmllint --noout "$work/exe.manifest" || fail "the .exe's manifest is not well-formed"
grep -q "name=\"Korvalen.PellomarTester\" version=\"$expectedVersion.0\"" "$work/exe.manifest" ||
    fail "the .exe's manifest carries another version"
grep -q '<requestedExecutionLevel level="asInvoker"' "$work/exe.manifest" ||
    fail "the .exe's manifest does not ask for asInvoker"
echo "PellomarTester.exe: icon group 1 with ${iconSizes[*]} px, LegalCopyright, manifest"

# ---- The installer -----------------------------------------------------------------------------

echo "== $setup under Wine"
startWineSession
drive="$WINEPREFIX/drive_c"
folder="$drive/Program Files/Korvalen/PellomarTester"
winFolder='C:\Program Files\Korvalen\PellomarTester'

# A tool in the first install folder, so the start-up finds it and asks nothing.
mkdir -p "$drive/Korvalen/Pellomar" "$drive/users/tester"
cp "$standIn" "$drive/Korvalen/Pellomar/pellomar.exe"

step "the silent install"
(cd "$drive" && find . -printf '%P\n' | LC_ALL=C sort) >"$work/wine-before"
timeout 120 "$wine_bin/wine64" "$setup" /S || fail "the silent install failed"
(cd "$drive" && find . -printf '%P\n' | LC_ALL=C sort) >"$work/wine-installed"
LC_ALL=C comm -13 "$work/wine-before" "$work/wine-installed" >"$work/wine-added"
for file in PellomarTester.exe FDF_demo.pdf FDF_demo.fdf README.txt LICENSE.txt Uninstall.exe; do
    [ -f "$folder/$file" ] || fail "the installer put no $file in $winFolder"
done
grep -q '/Start Menu/Programs/.*/Pellomar Tester\.lnk$' "$work/wine-added" ||
    fail "the installer made no Start-menu entry"
echo "the silent install added:"
sed 's/^/    /' "$work/wine-added"

# The installed program: its icon in the title bar, then a run that names its demo files.
step "the installed PellomarTester.exe"
version="$(cd "$drive" && timeout 60 "$wine_bin/wine64" reg query \
    'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Korvalen PellomarTester' \
    /v DisplayVersion 2>/dev/null | tr -d '\r' | awk '$1 == "DisplayVersion" {print $3}')"
[ "$version" = "$expectedVersion" ] ||
    fail "Programs and Features shows version '$version', not $expectedVersion"
(cd "$drive/users/tester" && exec "$wine_bin/wine64" "$winFolder\\PellomarTester.exe") &
program=$!
onExit stopProcess "$program"
window="$(xWatch find --title "Korvalen Pellomar Tester")" ||
    fail "the installed PellomarTester.exe showed no window"
sizes="$(windowIconSizes "$window")"
[[ " $sizes" == *" 16 "* && " $sizes" == *" 32 "* ]] ||
    fail "the Windows title bar's icon lacks 16 or 32 px (has: $sizes)"
echo "the Windows window's icon has the sizes $sizes"
pressIn "Korvalen Pellomar Tester" alt+e
pressIn "PellomarTester Log File" Return
pressIn "PellomarTester" Return
pressIn "PellomarTester Message" Return
record="$drive/Korvalen/Pellomar/arguments.txt"
waitForFile "$record" "Alt+E started no tool from the installed program within 10 s"
# The record writes each backslash twice.
printf '%s\n' -l 'C:\users\tester\pellomar.txt' -o "$winFolder\\PellomarOutput.pdf" \
    "$winFolder\\FDF_demo.pdf" "$winFolder\\FDF_demo.fdf" | sed 's/\\/\\\\/g' \
    >"$work/wine-tool.expected"
diff -u "$work/wine-tool.expected" "$record" ||
    fail "the installed program gave the tool other files than its demo files"
echo "the installed program started the tool with its demo files"
stopProcess "$program"

# The uninstaller copies itself away and returns at once: wait (at most 60 s) until all that the
# install added is gone.
step "the silent uninstall"
timeout 60 "$wine_bin/wine64" "$winFolder\\Uninstall.exe" /S || fail "the silent uninstall failed"
for _ in $(seq 300); do
    left="$(cd "$drive" && while IFS= read -r path; do
        [ ! -e "$path" ] || echo "$path"
    done <"$work/wine-added")"
    [ -n "$left" ] || break
    sleep 0.2
done
[ -z "$left" ] || fail "60 s after the uninstall, these are left of the install: $left"
echo "the silent uninstall removed everything the install added"
