#!/usr/bin/env bash
# Takes the picture of the window shown in the README: the tester after its start-up, drawn by
# Qt on an Xvfb display at 96 DPI, the boxes of the start-up answered at once.
# Usage: screenshot-linux.sh [output.png]   (default docs/images/linux-window.png)
set -euo pipefail
cd "$(dirname "$0")/.."
output="$(realpath -m "${1:-docs/images/linux-window.png}")"
source scripts/session.sh

bash scripts/install-deps.sh build qt
configureAndBuild default pellomar_window_bench >/dev/null
mkdir -p "$(dirname "$output")"
startDisplay

# The program "lives" in /opt/Korvalen/PellomarTester; the tool is located by hand at start.
QT_QPA_PLATFORM=xcb build/default/bench/pellomar_window_bench grab \
    /opt/Korvalen/PellomarTester /opt/Korvalen/Pellomar/pellomar "$output"
echo "Saved $output"
