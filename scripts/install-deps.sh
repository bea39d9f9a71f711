#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, only those that are missing.
# Usage: install-deps.sh [group...]   groups: build qt windows sanitize package (default: all),
#        screenshot bench (only on request)
set -euo pipefail

declare -A groups=(
    [build]="build-essential cmake ninja-build googletest dbus-daemon"
    [qt]="qt6-base-dev libfontconfig-dev librsvg2-bin xvfb xauth xdg-utils"
    [windows]="mingw-w64 librsvg2-bin icoutils wine64 xvfb xauth"
    [sanitize]="clang libclang-rt-14-dev"
    [package]="file dpkg-dev fakeroot qpdf desktop-file-utils libxml2-utils appstream lintian nsis icoutils wine64 x11-utils unzip xvfb xauth
        build-essential libx11-dev libxdamage-dev libxtst-dev"
    [screenshot]="x11-apps netpbm fonts-wine build-essential libx11-dev libxdamage-dev libxtst-dev"
    [bench]="build-essential libx11-dev libxdamage-dev libxtst-dev util-linux xvfb xauth"
)

wanted=()
for group in "${@:-build qt windows sanitize package}"; do
    for name in $group; do
        wanted+=(${groups[$name]:?unknown group $name})
    done
done

missing=()
for package in $(printf '%s\n' "${wanted[@]}" | sort -u); do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$package")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
