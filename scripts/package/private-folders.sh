#!/usr/bin/env bash
# Inside a mount namespace of its own, as root (see first-run.sh): makes the install folders hold
# exactly what the start-up under test needs, no tool (each tool the machine holds there is
# hidden by an overlay that whites it out) or the tool in the first folder, makes the installed
# tree read-only, then runs the installed program as the caller in a new user's bare
# environment. Nothing of the machine
# changes; the namespace ends with the program.
# Usage: private-folders.sh ROOT WORK none|found UID GID DISPLAY XAUTHORITY BUS
set -euo pipefail
source "$(dirname "$0")/checks.sh"
root="$1" work="$2" tools="$3" uid="$4" gid="$5" display="$6" xauthority="$7" bus="$8"
layers="$work/layers-$tools"

# No mount made here may reach the machine's own namespace. Where the root is no mount point (a
# chroot) it cannot be made private; that is safe only while no mount propagates at all.
if ! mount --make-rprivate / 2>/dev/null && grep -q ' shared:' /proc/self/mountinfo; then
    fail "cannot keep the first run's mounts private: / is no mount point and mounts are shared"
fi
mkdir -p "$layers"
mount -t tmpfs -o mode=755 pellomar-layers "$layers"
number=0
for folder in /opt/Korvalen/Pellomar /usr/local/Korvalen/Pellomar /usr/local/bin /usr/bin; do
    [ -e "$folder/pellomar" ] || [ -L "$folder/pellomar" ] || continue
    number=$((number + 1))
    mkdir -p "$layers/$number/upper" "$layers/$number/work"
    mknod "$layers/$number/upper/pellomar" c 0 0  # an overlay's whiteout
    mount -t overlay overlay \
        -o "lowerdir=$folder,upperdir=$layers/$number/upper,workdir=$layers/$number/work" \
        "$folder"
    [ ! -e "$folder/pellomar" ] || fail "could not hide $folder/pellomar"
done
if [ "$tools" = found ]; then
    mkdir -p /opt
    mount -t tmpfs -o mode=755 pellomar-opt /opt
    mkdir -p /opt/Korvalen/Pellomar
    cp "$work/installed/pellomar" /opt/Korvalen/Pellomar/pellomar
    chmod 755 /opt/Korvalen/Pellomar/pellomar
fi
# The installed tree as a package leaves it for its user: nothing in it may be written.
mount --bind "$root" "$root"
mount -o remount,bind,ro "$root"
cd "$work/run"
# A new user's bare environment: the display, the session bus, the installed link first on PATH
# after the stand-in opener.
exec setpriv --reuid="$uid" --regid="$gid" --clear-groups \
    env -i PATH="$work/stubs:$root/usr/bin:/usr/bin:/bin" HOME="$work/home" LANG=C.UTF-8 \
    XDG_RUNTIME_DIR="$work/runtime" DISPLAY="$display" XAUTHORITY="$xauthority" \
    DBUS_SESSION_BUS_ADDRESS="$bus" QT_QPA_PLATFORM=xcb pellomar-tester
