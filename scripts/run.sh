#!/usr/bin/env bash
# Installs what is missing (Qt 6, xdg-utils, build tools), builds the tester and starts it.
# Without a display it starts under Xvfb.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/session.sh

bash scripts/install-deps.sh build qt
configureAndBuild default pellomar-tester
program=build/default/app/qt/pellomar-tester

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "No display: starting the tester under Xvfb."
    startDisplay
fi
"$program"
