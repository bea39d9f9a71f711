#!/usr/bin/env bash
# A rebuild, not only a repacking: the commit COMMIT, cloned twice into two different folders
# under WORK, each clone configured, built and packed with the project's presets from nothing,
# must give the same .deb, .zip and installer, byte for byte. When PACKAGE... (the packages the
# stage built) are given, the working tree is the commit itself, so they must be the same too.
# Nothing is exported for the clones: the build itself must fix every time it stores. Then both
# trees pack the Windows packages again, signed with a certificate made for the run: the same
# bytes again, and signatures osslsigncode verifies.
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
        configureAndBuild windows-package
        cpack --preset windows
    ) >"$tree.log" 2>&1 || {
        tail -30 "$tree.log" >&2
        fail "the clean build in $tree failed"
    }
}

# The three packages of the tree $1, by name, with their SHA-256.
packageHashes() {
    sha256sum "$1"/build/package/packages/*.deb "$1"/build/windows-package/packages/*.zip \
        "$1"/build/windows-package/packages/*-setup.exe | sed 's|  .*/|  |'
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

if [ ${#stagePackages[@]} -gt 0 ]; then
    sha256sum "${stagePackages[@]}" | sed 's|  .*/|  |' >"$work/stage.sha256"
    diff -u "$work/first.sha256" "$work/stage.sha256" ||
        fail "the packages the stage built are not those of a clean build of its commit"
    echo "the stage's own packages are the same bytes"
fi

# Signed with a certificate made for this run, at the commit's time: both trees give the same
# bytes again, and osslsigncode verifies the program, the installer, and the uninstaller as the
# installer writes it. Only the Windows packages change, and nothing is compiled again.
step "the Windows packages of both clean builds, signed with a throwaway certificate"
unsigned="$(ls "$first"/build/windows-package/packages/*-setup.exe)"
! osslsigncode verify -in "$unsigned" >/dev/null 2>&1 ||
    fail "the installer of a build without a certificate is signed"
openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj "/CN=PellomarTester throwaway signer" \
    -keyout "$work/signer.key" -out "$work/signer.crt" 2>/dev/null ||
    fail "openssl could not make a throwaway certificate"
signedHashes() {
    sha256sum "$1"/build/windows-package/packages/*.zip "$1"/build/windows-package/packages/*-setup.exe |
        sed 's|  .*/|  |'
}
for tree in "$first" "$second"; do
    (
        cd "$tree"
        rm -rf build/windows-package/packages
        configureAndBuild windows-package \
            "-DPELLOMAR_SIGN_CERT=$work/signer.crt" "-DPELLOMAR_SIGN_KEY=$work/signer.key"
        cpack --preset windows
    ) >"$tree.signed.log" 2>&1 || {
        tail -30 "$tree.signed.log" >&2
        fail "the signed packing in $tree failed"
    }
done
signedHashes "$first" >"$work/first-signed.sha256"
signedHashes "$second" >"$work/second-signed.sha256"
diff -u "$work/first-signed.sha256" "$work/second-signed.sha256" ||
    fail "two clean builds signed with one certificate at one time give different packages"

verified() {
    osslsigncode verify -CAfile "$work/signer.crt" -in "$1" >"$work/verify.txt" 2>&1 ||
        fail "osslsigncode does not verify $(basename "$1"): $(tail -5 "$work/verify.txt")"
    echo "    $(basename "$1"): $(grep -m1 'Signing time' "$work/verify.txt" | tr -d '\t'), verified"
}
echo "signed, the same bytes in both trees:"
sed 's/^/    /' "$work/first-signed.sha256"
unzip -q "$first"/build/windows-package/packages/*.zip -d "$work/signed-zip"
verified "$(ls "$work"/signed-zip/*/PellomarTester.exe)"
setup="$(ls "$first"/build/windows-package/packages/*-setup.exe)"
verified "$setup"

# The uninstaller exists only once the installer has written it.
export HOME="$work/home"
mkdir -p "$HOME"
startWineSession
timeout 120 "$wine_bin/wine64" "$setup" /S /CurrentUser '/D=C:\Signed' ||
    fail "the signed installer did not install"
[ -f "$WINEPREFIX/drive_c/Signed/Uninstall.exe" ] ||
    fail "the installer did not install into the folder given with /D"
verified "$WINEPREFIX/drive_c/Signed/Uninstall.exe"
verified "$WINEPREFIX/drive_c/Signed/PellomarTester.exe"
