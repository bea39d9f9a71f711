#!/usr/bin/env bash
# A rebuild, not only a repacking: the commit COMMIT, cloned twice into two different folders
# under WORK, each clone configured, built and packed with the project's presets from nothing,
# must give the same .deb, .zip and installer, byte for byte. When PACKAGE... (the packages the
# stage built) are given, the working tree is the commit itself, so they must be the same too.
# Nothing is exported for the clones: the build itself must fix every time it stores.
# Usage: rebuild.sh COMMIT WORK [PACKAGE...]
set -euo pipefail
cd "$(dirname "$0")/../.."
source scripts/session.sh
source scripts/package/checks.sh
commit="$1" work="$2"
shift 2
stagePackages=("$@")
mkdir -p "$work"

# Clones the commit into $1 and builds and packs it there; its build's output goes to $1.log.
buildClean() {
    local tree="$1"
    mkdir -p "$(dirname "$tree")"
    git clone --quiet --shared --no-checkout . "$tree"
    git -C "$tree" checkout --quiet --detach "$commit"
    (
        cd "$tree"
        unset SOURCE_DATE_EPOCH
        configureAndBuild package
        cpack --preset package
        configureAndBuild windows -DPELLOMAR_BUILD_TESTS=OFF
        cpack --preset windows
    ) >"$tree.log" 2>&1 || {
        tail -30 "$tree.log" >&2
        fail "the clean build in $tree failed"
    }
}

# The three packages of the tree $1, by name, with their SHA-256.
packageHashes() {
    sha256sum "$1"/build/package/packages/*.deb "$1"/build/windows/packages/*.zip \
        "$1"/build/windows/packages/*-setup.exe | sed 's|  .*/|  |'
}

first="$work/first/PellomarTester"
second="$work/a second folder/elsewhere/pellomar-tester"
for tree in "$first" "$second"; do
    step "a clean build of $(git rev-parse --short=7 "$commit") in $tree"
    buildClean "$tree"
done
packageHashes "$first" >"$work/first.sha256"
packageHashes "$second" >"$work/second.sha256"
[ "$(wc -l <"$work/first.sha256")" -eq 3 ] || fail "a clean build did not give three packages"
diff -u "$work/first.sha256" "$work/second.sha256" ||
    fail "two clean builds of one commit in two folders give different packages"
echo "two clean builds in two folders, the same bytes:"
sed 's/^/    /' "$work/first.sha256"

[ ${#stagePackages[@]} -gt 0 ] || exit 0
sha256sum "${stagePackages[@]}" | sed 's|  .*/|  |' >"$work/stage.sha256"
diff -u "$work/first.sha256" "$work/stage.sha256" ||
    fail "the packages the stage built are not those of a clean build of its commit"
echo "the stage's own packages are the same bytes"
