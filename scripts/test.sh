#!/usr/bin/env bash
# Builds and runs every test, installing what is missing first. Exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
for stage in native windows sanitize fuzz package; do
    echo "==== $stage ===="
    bash "scripts/test-$stage.sh"
done
echo "==== all tests passed ===="
