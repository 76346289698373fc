#!/usr/bin/env bash
# The archives' tests on the next Debian (13, "trixie"): the Linux archive's
# end-to-end tests and the Windows test kit and end-to-end tests under its
# wine 10, in the Debian 13 root of scripts/next-debian-root.sh (built first
# if need be), as the root's unprivileged user. bubblewrap gives the root
# its own /proc, /dev, /dev/shm and /tmp, no network, the source tree and
# the build trees read-only at their paths here, a writable folder for the
# logs, and this machine's /usr at /run/host/usr (for the screen tool, built
# here against this machine's Qt). inside.sh runs the tests of tests.sh there.
# Usage: run.sh [ARCHIVE_DIR [BUILD_DIR [WINDOWS_BUILD_DIR]]]
#   (the tree's build-package/, build/ and build-windows/ unless given; the
#   logs go into build-next-debian/)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(cd "$here/../.." && pwd)
archive_dir=$(realpath -- "${1:-$source_dir/build-package}")
build_dir=$(realpath -- "${2:-$source_dir/build}")
windows_dir=$(realpath -- "${3:-$source_dir/build-windows}")
logs=$source_dir/build-next-debian/logs

if (($(id -u) != 0)); then
    # Mounting the root and becoming its user take root.
    exec sudo bash "$0" "$archive_dir" "$build_dir" "$windows_dir"
fi

root=$(bash "$source_dir/scripts/next-debian-root.sh")
# Held while the tests run, so that no rebuild replaces the root under them.
exec 9<"$(dirname "$root")/debian-13.lock"
flock --shared 9

passwd_line=$(grep '^tester:' "$root/etc/passwd")
IFS=: read -r _ _ uid gid _ <<<"$passwd_line"
rm -rf "$logs"
mkdir -p "$logs"
chown "$uid:$gid" "$logs"

options=(
    --overlay-src "$root" --tmp-overlay /
    --proc /proc --dev /dev
    --perms 1777 --tmpfs /tmp --perms 1777 --tmpfs /dev/shm --perms 1777 --dir /tmp/.X11-unix
    --unshare-pid --unshare-ipc --unshare-net --unshare-uts --unshare-cgroup-try
    --die-with-parent
)
# show FOLDER [--bind]: FOLDER at its own path, read-only unless --bind,
# with the folders above it (the root lacks them) open to every user.
show() {
    local folder=$1 bind=${2:---ro-bind} above=
    local -a parts
    IFS=/ read -r -a parts <<<"${folder#/}"
    for part in "${parts[@]:0:${#parts[@]}-1}"; do
        above+=/$part
        options+=(--perms 0755 --dir "$above")
    done
    options+=("$bind" "$folder" "$folder")
}
for folder in "$source_dir" "$archive_dir" "$build_dir" "$windows_dir"; do
    show "$folder"
done
show "$logs" --bind
options+=(--perms 0755 --dir /run/host --ro-bind /usr /run/host/usr)

status=0
bwrap "${options[@]}" \
    setpriv --reuid="$uid" --regid="$gid" --init-groups \
    env -i PATH=/usr/local/bin:/usr/bin:/bin LANG=C.UTF-8 USER=tester LOGNAME=tester SHELL=/bin/bash \
    ${NEXT_DEBIAN_JOBS:+NEXT_DEBIAN_JOBS=$NEXT_DEBIAN_JOBS} \
    bash "$here/inside.sh" "$archive_dir" "$build_dir" "$windows_dir" "$logs" </dev/null || status=$?
# The logs belong to whoever owns the tree, as the rest of build-next-debian/.
chown -R "$(stat -c %u:%g "$source_dir")" "$logs"
exit "$status"
