#!/usr/bin/env bash
# Takes docs/images/windows-window.png: the real PellomarTester.exe under Wine, in a Wine
# virtual desktop (so Wine draws the frame and caption itself) on an Xvfb display, with Wine's
# own fonts (Tahoma, and Marlett for the caption buttons).
# Usage: screenshot-windows.sh [output.png]
set -euo pipefail
cd "$(dirname "$0")/.."
output="$(realpath -m "${1:-docs/images/windows-window.png}")"
source scripts/session.sh

bash scripts/install-deps.sh build windows screenshot
configureAndBuild windows PellomarTester pellomar_stand_in
startWineSession

# The program in its own folder, and a tool in the first install folder, so the start-up finds
# it and the window opens without the "locate manually" box.
mkdir -p "$WINEPREFIX/drive_c/PellomarTester" "$WINEPREFIX/drive_c/Korvalen/Pellomar"
cp build/windows/app/win32/PellomarTester.exe "$WINEPREFIX/drive_c/PellomarTester/"
cp build/windows/tests/support/pellomar_stand_in.exe \
    "$WINEPREFIX/drive_c/Korvalen/Pellomar/pellomar.exe"
# Wine finds its own fonts where Windows keeps them.
cp /usr/share/wine/fonts/*.ttf "$WINEPREFIX/drive_c/windows/Fonts/"
"$wine_bin/wine64" explorer /desktop=Pellomar,860x420 "C:\\PellomarTester\\PellomarTester.exe" &
xWatch find --title "Korvalen Pellomar Tester" >/dev/null
sleep 2  # let it paint
shot="$WINEPREFIX/window.xwd"
xwd -silent -id "$(xWatch find --title "Pellomar - Wine desktop")" >"$shot"
xwdtopnm "$shot" 2>/dev/null | pnmtopng -compression 9 >"$output"
echo "Wrote $output"
