#!/usr/bin/env bash
# Takes the picture of the window shown in the README: the tester after its start-up, drawn by
# Qt on an Xvfb display at 96 DPI, the boxes of the start-up answered at once.
# Usage: screenshot-linux.sh [output.png]   (default docs/images/linux-window.png)
#        screenshot-linux.sh --command-box  the command box with the worked example and a long
#                                           demo line, at 96 DPI and at 200 %, into docs/images
set -euo pipefail
cd "$(dirname "$0")/.."
output="$(realpath -m -- "${1:-docs/images/linux-window.png}")"
source scripts/session.sh

bash scripts/install-deps.sh build qt
configureAndBuild default pellomar_window_bench >/dev/null
mkdir -p "$(dirname "$output")"
startDisplay

if [ "${1:-}" = "--command-box" ]; then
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

# The program "lives" in /opt/Korvalen/PellomarTester; the tool is located by hand at start.
QT_QPA_PLATFORM=xcb build/default/bench/pellomar_window_bench grab \
    /opt/Korvalen/PellomarTester /opt/Korvalen/Pellomar/pellomar "$output"
echo "Saved $output"
