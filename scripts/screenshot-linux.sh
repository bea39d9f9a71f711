#!/usr/bin/env bash
# Takes the pictures of the window shown in the README: the tester after its start-up, drawn by
# Qt on an Xvfb display at 96 DPI, the boxes of the start-up answered at once.
#   docs/images/linux-window.png         9 pt on 1280 x 1024, the layout at its own size
#   docs/images/linux-window-20pt.png    20 pt on 1024 x 768: the window takes the screen, scrolls
#   docs/images/linux-window-200.png     QT_SCALE_FACTOR=2 on 1024 x 768, likewise
#   docs/images/linux-window-wide.png    9 pt on 1280 x 1024, widened, with long paths
# Usage: screenshot-linux.sh [folder]   (default docs/images)
#        screenshot-linux.sh --command-box  the command box with the worked example and a long
#                                           demo line, at 96 DPI and at 200 %, into docs/images
set -euo pipefail
cd "$(dirname "$0")/.."

# One picture on a display of its own size: shot SCREEN OUTPUT FOLDER [POINTS [WIDER]] [NAME=VALUE...]
if [ "${1:-}" = "--shot" ]; then
    screen="$2" output="$3" folder="$4"
    shift 4
    options=() environment=()
    for argument in "$@"; do
        if [[ "$argument" == *=* ]]; then environment+=("$argument"); else options+=("$argument"); fi
    done
    source scripts/session.sh
    startDisplay "$screen"
    grabber="$PWD/build/default/bench/pellomar_window_bench"
    # The current folder is where Output PDF goes when the program's folder is not writable.
    cd /tmp
    env QT_QPA_PLATFORM=xcb "${environment[@]}" "$grabber" grab \
        "$folder" /opt/Korvalen/Pellomar/pellomar "$output" "${options[@]}"
    echo "Saved $output"
    exit 0
fi

source scripts/session.sh
bash scripts/install-deps.sh build qt
configureAndBuild default pellomar_window_bench >/dev/null

if [ "${1:-}" = "--command-box" ]; then
    startDisplay
    for line in worked long; do
        name=docs/images/linux-command-box
        [ "$line" = worked ] || name+="-$line"
        QT_QPA_PLATFORM=xcb build/default/bench/pellomar_window_bench box "$line" "$name.png"
        QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=2 build/default/bench/pellomar_window_bench box \
            "$line" "$name-200.png"
        echo "Saved $name.png and $name-200.png"
    done
    exit 0
fi

images="$(realpath -m "${1:-docs/images}")"
mkdir -p "$images"

# The program "lives" in /opt/Korvalen/PellomarTester; the tool is located by hand at start.
installed=/opt/Korvalen/PellomarTester
# A folder deep enough that its paths outgrow the fields, and fit them widened.
deep=/home/tester/regression/2027-01-02/signed-forms/PellomarTester
bash "$0" --shot 1280x1024x24 "$images/linux-window.png" "$installed"
bash "$0" --shot 1024x768x24 "$images/linux-window-20pt.png" "$installed" 20
bash "$0" --shot 1024x768x24 "$images/linux-window-200.png" "$installed" QT_SCALE_FACTOR=2
bash "$0" --shot 1280x1024x24 "$images/linux-window-wide.png" "$deep" 0 320
