#!/usr/bin/env bash
# Takes the Windows pictures of docs/images: the real PellomarTester.exe under Wine, each in a Wine
# virtual desktop of its own size (so Wine draws the frame and caption itself) on an Xvfb display,
# with Wine's own fonts (Tahoma, and Marlett for the caption buttons):
#   windows-window.png                 96 DPI, the window as it opens
#   windows-window-144-1024x768.png    144 DPI on a 1024 x 768 screen: the window takes the
#                                      screen and scrolls
#   windows-window-192-1024x768.png    192 DPI on 1024 x 768
#   windows-window-192-1024x768-tab.png  the same after six Tabs: the focus on the stamp options,
#                                      scrolled into view
#   windows-window-wide.png            96 DPI, installed in a deep folder, maximised on a screen
#                                      wider than the window: the path fields grow and show the
#                                      whole paths
# Usage: screenshot-windows.sh [folder]   (default docs/images)
#        screenshot-windows.sh --command-box  the command box with the worked example and a long
#                                             demo line, at 96 and 192 DPI, into docs/images
set -euo pipefail
cd "$(dirname "$0")/.."
folder="$(realpath -m -- "${1:-docs/images}")"
source scripts/session.sh

bash scripts/install-deps.sh build qt windows screenshot
configureAndBuild windows PellomarTester pellomar_stand_in pellomar_command_box_bench
buildXWatch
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

# A tool in the first install folder, so the start-up finds it and the window opens without the
# "locate manually" box.
mkdir -p "$WINEPREFIX/drive_c/Korvalen/Pellomar"
cp build/windows/tests/support/pellomar_stand_in.exe \
    "$WINEPREFIX/drive_c/Korvalen/Pellomar/pellomar.exe"
# Wine finds its own fonts where Windows keeps them.
cp /usr/share/wine/fonts/*.ttf "$WINEPREFIX/drive_c/windows/Fonts/"

title="Korvalen Pellomar Tester"

# install FOLDER: the program and its demo files in C:\FOLDER; prints its Windows path.
install() {
    local target="$WINEPREFIX/drive_c/$1"
    mkdir -p "$target"
    cp build/windows/app/win32/PellomarTester.exe build/windows/app/win32/FDF_demo.* "$target/"
    echo "C:\\${1//\//\\}\\PellomarTester.exe"
}

# shot NAME DPI WIDTHxHEIGHT "KEY..." PROGRAM: starts PROGRAM at DPI in a desktop of that size,
# presses the KEYs in its window and takes the desktop as NAME.png.
shot() {
    local name="$1" dpi="$2" size="$3" keys="$4" program="$5" key
    step "taking $name.png"
    "$wine_bin/wine64" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD \
        /d "$dpi" /f >/dev/null
    # The pointer off the window, where it shows no tooltip.
    xdotool mousemove 1279 1023
    "$wine_bin/wine64" explorer "/desktop=$name,$size" "$program" &
    xWatch find --title "$title" >/dev/null
    for key in $keys; do
        xWatch press --title "$title" "$key"
    done
    sleep 2 # let it paint
    local capture="$WINEPREFIX/$name.xwd"
    xwd -silent -id "$(xWatch find --title "$name - Wine desktop")" >"$capture"
    xwdtopnm "$capture" 2>/dev/null | pnmtopng -compression 9 >"$folder/$name.png"
    echo "Wrote $folder/$name.png"
    # Closed before the next, which has the same title.
    xWatch press --title "$title" alt+F4
    for _ in $(seq 100); do
        xWatch absent --title "$title" 2>/dev/null && return 0
        sleep 0.1
    done
    echo "the window of $name did not close" >&2
    return 1
}

program="$(install PellomarTester)"
shot windows-window 96 1000x420 "" "$program"
shot windows-window-144-1024x768 144 1024x768 "" "$program"
shot windows-window-192-1024x768 192 1024x768 "" "$program"
shot windows-window-192-1024x768-tab 192 1024x768 "Tab Tab Tab Tab Tab Tab" "$program"
# Maximised from the system menu (Alt+Space, then Maximize).
deep="$(install "Users/tester/Pellomar runs/second of January/PellomarTester")"
shot windows-window-wide 96 1280x420 "alt+space x" "$deep"
