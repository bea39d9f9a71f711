#!/usr/bin/env bash
# Takes docs/images/windows-window.png: the real PellomarTester.exe under Wine, in a Wine
# virtual desktop (so Wine draws the frame and caption itself) on an Xvfb display, with Wine's
# own fonts (Tahoma, and Marlett for the caption buttons).
# Usage: screenshot-windows.sh [output.png]
#        screenshot-windows.sh --command-box  the command box with the worked example and a long
#                                             demo line, at 96 and 192 DPI, into docs/images
set -euo pipefail
cd "$(dirname "$0")/.."
output="$(realpath -m -- "${1:-docs/images/windows-window.png}")"
source scripts/session.sh

bash scripts/install-deps.sh build windows screenshot
configureAndBuild windows PellomarTester pellomar_stand_in pellomar_command_box_bench
startWineSession

# shoot OUTPUT PROGRAM ARGUMENTS...: the Wine desktop once the box is up, cut to what it shows,
# then the box closed with Return.
shoot() {
    local shot="$WINEPREFIX/box.xwd" png="$1"
    shift
    "$wine_bin/wine64" explorer /desktop=Pellomar,1280x1024 "$@" &
    local started=$!
    xWatch find --title "PellomarTester" >/dev/null
    sleep 2  # let it paint
    xwd -silent -id "$(xWatch find --title "Pellomar - Wine desktop")" >"$shot"
    xwdtopnm "$shot" 2>/dev/null | pnmcrop -margin=12 2>/dev/null | pnmtopng -compression 9 >"$png"
    xWatch press --title "PellomarTester" Return
    wait "$started"
    echo "Wrote $png"
}

if [ "${1:-}" = "--command-box" ]; then
    cp build/windows/bench/pellomar_command_box_bench.exe "$WINEPREFIX/drive_c/"
    cp /usr/share/wine/fonts/*.ttf "$WINEPREFIX/drive_c/windows/Fonts/"
    for dpi in 96 192; do
        "$wine_bin/wine64" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD \
            /d "$dpi" /f >/dev/null 2>&1
        suffix="$([ "$dpi" = 192 ] && echo -200 || true)"
        shoot "docs/images/windows-command-box$suffix.png" \
            'C:\pellomar_command_box_bench.exe' show worked
        shoot "docs/images/windows-command-box-long$suffix.png" \
            'C:\pellomar_command_box_bench.exe' show long
    done
    exit 0
fi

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
