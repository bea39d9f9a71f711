#!/usr/bin/env bash
# The .deb: its control fields, the tree it installs (unpacked into ROOT, never installed on
# this machine), and how Debian judges it: lintian, AppStream, the hardening flags.
# Usage: deb.sh DEB ROOT WORK
set -euo pipefail
cd "$(dirname "$0")/../.."
source scripts/session.sh
source scripts/package/checks.sh
deb="$1" root="$2" work="$3"
mkdir -p "$work"

echo "== $deb"
step "the .deb's control fields and layout"
dpkg-deb -f "$deb" Package Version Architecture Depends Recommends
description="$(dpkg-deb -f "$deb" Description)"
[[ "$description" == *"The Pellomar tool itself is not included: it is a separate program"* ]] ||
    fail "the description does not say that the Pellomar tool is a separate program"
depends="$(dpkg-deb -f "$deb" Depends)"
for library in libqt6core6 libqt6gui6 libqt6widgets6; do
    [[ ", $depends" == *", $library "* ]] || fail "Depends does not declare $library"
done
# xdg-open for the open buttons; Qt's Wayland plugin, without which a Wayland session that has
# no X shows no window.
[ "$(dpkg-deb -f "$deb" Recommends)" = "xdg-utils, qt6-wayland" ] ||
    fail "Recommends is not xdg-utils and qt6-wayland"

{
    cat <<'LAYOUT'
usr/bin/pellomar-tester
usr/lib/pellomar-tester/FDF_demo.fdf
usr/lib/pellomar-tester/FDF_demo.pdf
usr/lib/pellomar-tester/pellomar-tester
usr/share/applications/pellomar-tester.desktop
usr/share/doc/pellomar-tester/changelog.gz
usr/share/doc/pellomar-tester/copyright
usr/share/icons/hicolor/scalable/apps/pellomar-tester.svg
usr/share/lintian/overrides/pellomar-tester
usr/share/man/man1/pellomar-tester.1.gz
usr/share/metainfo/com.korvalen.pellomar_tester.metainfo.xml
LAYOUT
    for size in "${iconSizes[@]}"; do
        echo "usr/share/icons/hicolor/${size}x${size}/apps/pellomar-tester.png"
    done
} | LC_ALL=C sort >"$work/layout.expected"
(cd "$root" && find . ! -type d -printf '%P\n' | LC_ALL=C sort) >"$work/layout"
diff -u "$work/layout.expected" "$work/layout" || fail "the .deb installs another tree"

folder="$root/usr/lib/pellomar-tester"
[ -x "$folder/pellomar-tester" ] || fail "the program is not executable"
if readelf -S --wide "$folder/pellomar-tester" | grep -E '\.symtab|\.debug_|\.comment' >/dev/null; then
    fail "the program is not stripped (of its symbols, debug sections or .comment)"
fi
for sample in FDF_demo.pdf FDF_demo.fdf; do
    cmp -s "samples/$sample" "$folder/$sample" || fail "$sample differs from samples/$sample"
done

link="$root/usr/bin/pellomar-tester"
[ -L "$link" ] || fail "usr/bin/pellomar-tester is not a link"
[[ "$(readlink "$link")" != /* ]] || fail "the link on PATH is absolute: $(readlink "$link")"
[ "$(readlink -f "$link")" = "$(realpath "$folder/pellomar-tester")" ] ||
    fail "the link on PATH does not lead to the program"

desktop="$root/usr/share/applications/pellomar-tester.desktop"
desktop-file-validate "$desktop" || fail "the .desktop entry is not valid"
[ "$(sed -n 's/^Exec=//p' "$desktop")" = "pellomar-tester" ] || fail "Exec is not the link's name"
icon="$(sed -n 's/^Icon=//p' "$desktop")"
svg="$root/usr/share/icons/hicolor/scalable/apps/$icon.svg"
[ -f "$svg" ] || fail "no icon $icon in the hicolor theme"
xmllint --noout "$svg" || fail "the icon is not well-formed"
grep -q '<svg' "$svg" || fail "the icon is not an SVG picture"
for size in "${iconSizes[@]}"; do
    png="$root/usr/share/icons/hicolor/${size}x${size}/apps/$icon.png"
    file -b "$png" | grep -q "^PNG image data, $size x $size," ||
        fail "the ${size}x${size} icon is $(file -b "$png")"
done
echo "layout: program with its demo files, relative link on PATH, valid .desktop entry, icons"

step "the .deb's metainfo, changelog and hardening"
metainfo="$root/usr/share/metainfo/com.korvalen.pellomar_tester.metainfo.xml"
appstreamcli validate --pedantic --no-net "$metainfo" || fail "the metainfo is not valid"
appstreamcli validate-tree --pedantic --no-net "$root" ||
    fail "the metainfo, the .desktop entry and the icons do not agree"
grep -q '<launchable type="desktop-id">pellomar-tester.desktop</launchable>' "$metainfo" ||
    fail "the metainfo does not launch the .desktop entry"
[ "$(sed -n 's/.*<release version="\([^"]*\)".*/\1/p' "$metainfo")" = \
    "$(dpkg-deb -f "$deb" Version)" ] || fail "the metainfo's release is not the package's version"
zcat "$root/usr/share/doc/pellomar-tester/changelog.gz" | head -1 |
    grep -qF "pellomar-tester ($(dpkg-deb -f "$deb" Version))" ||
    fail "the changelog's first entry is not the package's version"
# The manual page's footer, as man shows it in 80 columns: the version whole, then the date.
footer="$(MANWIDTH=80 man -l "$root/usr/share/man/man1/pellomar-tester.1.gz" 2>/dev/null | tail -1)"
read -r footerVersion footerDate _ <<<"$footer"
[ "$footerVersion" = "$(dpkg-deb -f "$deb" Version)" ] && [[ "$footerDate" =~ ^[0-9-]{10}$ ]] ||
    fail "the manual page's footer does not show the version and the date apart: $footer"
echo "the manual page's footer: $footer"

# Every compile of the package has Debian's hardening flags.
compiles="$(grep -c '"command"' build/package/compile_commands.json)"
fortified="$(grep -c '"command".*-D_FORTIFY_SOURCE=2 -fstack-protector-strong' \
    build/package/compile_commands.json)"
[ "$compiles" -gt 0 ] && [ "$compiles" -eq "$fortified" ] ||
    fail "only $fortified of $compiles compiles of the package have Debian's hardening flags"
readelf -d "$folder/pellomar-tester" | grep -q 'FLAGS_1.*NOW.*PIE' ||
    fail "the program is not a PIE bound at start (-z now)"
readelf -lW "$folder/pellomar-tester" | grep -q GNU_RELRO || fail "the program has no RELRO"

# Errors and warnings fail; the information and pedantic tags are shown for the reader.
step "lintian"
lintian_status=0
lintian --fail-on error,warning -EvIL +pedantic "$deb" >"$work/lintian.txt" \
    2>"$work/lintian.err" || lintian_status=$?
echo "lintian -EvIL +pedantic:"
sed 's/^/    /' "$work/lintian.txt"
if [ "$lintian_status" -ne 0 ]; then
    cat "$work/lintian.err" >&2
    fail "lintian reports an error or a warning"
fi
