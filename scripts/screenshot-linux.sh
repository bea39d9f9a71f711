#!/usr/bin/env bash
# Takes the picture of the window shown in the README: the tester after its start-up, drawn by
# Qt on an Xvfb display at 96 DPI, the boxes of the start-up answered at once.
# Usage: screenshot-linux.sh [output.png]   (default docs/images/linux-window.png)
set -euo pipefail
cd "$(dirname "$0")/.."
output="$(realpath -m "${1:-docs/images/linux-window.png}")"

bash scripts/install-deps.sh build qt
cmake --preset default >/dev/null
cmake --build --preset default --target pellomar_window_bench >/dev/null
mkdir -p "$(dirname "$output")"

# The program "lives" in /opt/Korvalen/PellomarTester; the tool is located by hand at start.
QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x800x24 -dpi 96" \
    build/default/bench/pellomar_window_bench grab \
    /opt/Korvalen/PellomarTester /opt/Korvalen/Pellomar/pellomar "$output"
echo "Saved $output"
