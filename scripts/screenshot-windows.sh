#!/usr/bin/env bash
# Takes docs/images/windows-window.png: the real PellomarTester.exe under Wine, in a Wine
# virtual desktop (so Wine draws the frame and caption itself) on an Xvfb display, with Wine's
# own fonts (Tahoma, and Marlett for the caption buttons).
# Usage: screenshot-windows.sh [output.png]
set -euo pipefail
cd "$(dirname "$0")/.."

# Inside the Wine session (the script calls itself): the window, drawn into $1/window.xwd.
takeShot() {
    local shot="$1"
    # The program in its own folder, and a tool in the first install folder, so the start-up
    # finds it and the window opens without the "locate manually" box.
    mkdir -p "$WINEPREFIX/drive_c/PellomarTester" "$WINEPREFIX/drive_c/Korvalen/Pellomar"
    cp build/windows/app/win32/PellomarTester.exe "$WINEPREFIX/drive_c/PellomarTester/"
    cp build/windows/tests/support/pellomar_stand_in.exe \
        "$WINEPREFIX/drive_c/Korvalen/Pellomar/pellomar.exe"
    # Wine finds its own fonts where Windows keeps them.
    cp /usr/share/wine/fonts/*.ttf "$WINEPREFIX/drive_c/windows/Fonts/"
    "$wine_bin/wine64" explorer /desktop=Pellomar,860x420 \
        "C:\\PellomarTester\\PellomarTester.exe" &
    "$xWatch" find --title "Korvalen Pellomar Tester" --seconds 30 >/dev/null
    sleep 2  # let it paint
    xwd -silent -id "$("$xWatch" find --title "Pellomar - Wine desktop")" >"$shot/window.xwd"
}
if [ "${1:-}" = --in-session ]; then
    takeShot "$2"
    exit 0
fi

out="${1:-docs/images/windows-window.png}"
bash scripts/install-deps.sh build windows screenshot
cmake --preset windows >/dev/null
cmake --build --preset windows --target PellomarTester pellomar_stand_in
source scripts/x-driver.sh

source scripts/wine-session.sh
shot="$(mktemp -d "${TMPDIR:-/tmp}/pellomar-shot-image.XXXXXX")"
scratchPaths+=("$shot")
inWineSession 1024x768x24 bash "$0" --in-session "$shot"

xwdtopnm "$shot/window.xwd" 2>/dev/null | pnmtopng -compression 9 >"$out"
echo "Wrote $out"
