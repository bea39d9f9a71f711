#!/usr/bin/env bash
# Builds the .deb, the .zip and the Windows installer, each with its SHA-256 file, packs them a
# second time (the same bytes), checks the version, then checks what a new user gets and that a
# clean rebuild gives the same bytes, in four parts, each bounded in time; any problem fails it:
#   scripts/package/deb.sh        the .deb: its fields, the tree it installs, lintian, AppStream
#   scripts/package/windows.sh    the .zip and the .exe's resources, the installer under Wine
#   scripts/package/first-run.sh  the installed Linux program's window icon and first runs
#   scripts/package/rebuild.sh    two clean builds of the commit in two folders: the same bytes
# The .deb is unpacked into a throwaway root, never installed on this machine. The first runs
# need root for their mount namespace (sudo when not root).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/session.sh
fail() {
    echo "package: $*" >&2
    exit 1
}
heartbeat package
bash scripts/install-deps.sh build qt windows package

work="$(mktemp -d "${TMPDIR:-/tmp}/pellomar-package.XXXXXX")"
onExit rm -rf "$work"

rm -rf build/package/packages build/windows-package/packages
configureAndBuild package
step "packing the .deb"
cpack --preset package >/dev/null
configureAndBuild windows-package
configureAndBuild windows pellomar_stand_in
buildXWatch
step "packing the .zip and the installer"
cpack --preset windows >/dev/null

# The one file a pattern names; fails when there is none or more.
onePackage() {
    local found=("$@")
    if [ ${#found[@]} -ne 1 ] || [ ! -f "${found[0]}" ]; then
        echo "package: expected one package, found: ${found[*]}" >&2
        return 1
    fi
    echo "${found[0]}"
}
deb="$(onePackage build/package/packages/*.deb)"
zip="$(onePackage build/windows-package/packages/*.zip)"
setup="$(onePackage build/windows-package/packages/*-setup.exe)"
packages=("$deb" "$zip" "$setup")

# Every package has its SHA-256 file beside it, and the two packings of this commit give the
# same bytes.
step "the packages' checksums, and a second packing of the same commit"
for package in "${packages[@]}"; do
    (cd "$(dirname "$package")" && sha256sum --check --quiet "$(basename "$package").sha256") ||
        fail "$(basename "$package") does not match its .sha256 file"
done
mkdir "$work/first"
cp "${packages[@]}" "$work/first/"
cpack --preset package >/dev/null
cpack --preset windows >/dev/null
for package in "${packages[@]}"; do
    cmp "$work/first/$(basename "$package")" "$package" ||
        fail "two packings of one commit give different $(basename "$package")"
    echo "packed twice, the same: $(cut -d' ' -f1 "$package.sha256")  $(basename "$package")"
done

# The version names the commit built, unless that commit is the release itself.
read -r version fileVersion <build/windows-package/version.txt
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "the .deb's version is not $version"
short="$(git rev-parse --short=7 HEAD 2>/dev/null || true)"
if [ -n "$short" ] && [[ "$version" != *".$short" ]]; then
    project="$(sed -n 's/^ *VERSION \([0-9.]*\)$/\1/p' CMakeLists.txt | head -1)"
    [ "$version" = "$project" ] &&
        [ "$(git log --format=%H -S"## [$project]" -- CHANGELOG.md | tail -1)" = \
            "$(git rev-parse HEAD)" ] ||
        fail "the version $version names neither the commit $short nor a release made by it"
fi
# Windows' four numbers are the same version: its three, then the commits since the release.
[[ "$fileVersion" =~ ^"${version%%~*}"\.[0-9]+$ ]] ||
    fail "the Windows file version $fileVersion is not the version $version"
echo "version $version (Windows file version $fileVersion)"

# What the tools leave in the temporary folder (lintian's caches, Wine's server sockets) goes
# with the stage's own folder.
mkdir "$work/tmp"
export TMPDIR="$work/tmp"
dpkg-deb -x "$deb" "$work/root"

failed=()
part() {
    local seconds="$1" name="$2"
    shift 2
    timeout -k 10 "$seconds" bash "scripts/package/$name.sh" "$@" || failed+=("$name")
}
part 300 deb "$deb" "$work/root" "$work/deb"
part 600 windows "$zip" "$setup" "$version" "$fileVersion" \
    build/windows/tests/support/pellomar_stand_in.exe "$work/windows"
part 300 first-run "$work/root" "$work/first-run"
# Two clean builds of the commit; the stage's own packages join them when the tree is the commit.
if commit="$(git rev-parse --verify --quiet HEAD 2>/dev/null)"; then
    clean=()
    [ -n "$(git status --porcelain)" ] || clean=("${packages[@]}")
    part 600 rebuild "$commit" "$work/rebuild" ${clean[@]+"${clean[@]}"}
else
    echo "no git checkout: the clean rebuild is left out"
fi
if [ ${#failed[@]} -ne 0 ]; then
    echo "package: these checks failed: ${failed[*]}" >&2
    exit 1
fi
echo "==== package checks passed"
