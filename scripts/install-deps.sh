#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, only those that are missing, and
# says first how much apt will download; apt's own progress shows as it goes.
# Usage: install-deps.sh [group...]   groups: build qt windows sanitize package (default: all),
#        screenshot bench pristine (only on request)
# scripts/check-deps.py checks that every program the build and the scripts call comes with a
# group here.
set -euo pipefail
cd "$(dirname "$0")/.."

declare -A groups=(
    [build]="build-essential cmake ninja-build googletest dbus-daemon clang-format python3
        unicode-data zsh python3-icu"
    [qt]="qt6-base-dev libfontconfig-dev librsvg2-bin xvfb xauth xdg-utils at-spi2-core python3-pyatspi
        libx11-dev libxdamage-dev libxtst-dev"
    [windows]="mingw-w64 librsvg2-bin icoutils netpbm wine64 xvfb xauth python3"
    [sanitize]="clang libclang-rt-14-dev"
    [package]="file dpkg-dev fakeroot qpdf desktop-file-utils libxml2-utils appstream lintian nsis
        netpbm man-db osslsigncode openssl icoutils wine64 x11-utils unzip xvfb xauth
        build-essential libx11-dev libxdamage-dev
        libxtst-dev"
    [screenshot]="x11-apps netpbm fonts-wine xdotool build-essential libx11-dev libxdamage-dev
        libxtst-dev"
    [bench]="build-essential libx11-dev libxdamage-dev libxtst-dev util-linux xvfb xauth"
    [pristine]="debootstrap git build-essential libx11-dev libxdamage-dev libxtst-dev xvfb xauth"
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

source scripts/session.sh
heartbeat install-deps
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
apt=(apt-get -o Dpkg::Use-Pty=0 --no-install-recommends)

step "reading the package lists"
$sudo apt-get -q update
# What apt would fetch, one archive a line with its size in bytes third.
download="$(apt-get "${apt[@]:1}" --print-uris -qq install "${missing[@]}" |
    awk '{ bytes += $3; count++ } END { printf "%d archives, %.0f MB", count, bytes / 1e6 }')"
step "installing ${#missing[@]} packages and what they need: $download to download"
echo "   ${missing[*]}"
$sudo "${apt[@]}" -q -y install "${missing[@]}"
