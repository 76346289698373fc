#!/usr/bin/env bash
# The Linux archive on a Debian older than it needs, Debian 11 ("bullseye"):
# tests/package/too_old.sh in a small Debian 11 root file system, as its
# unprivileged user, with no network and the tree and the archive read-only
# at their paths here. The root, debootstrap's minimal base from the Debian
# mirror apt reads, with the packages of packages.txt and the user, is built
# once per machine, again when its recipe (this script and that list)
# changes, and kept outside the clone in /var/cache/tintarama/debian-11 (as
# root; otherwise in $XDG_CACHE_HOME/tintarama/); building it takes about a
# minute and 160 MB.
# Usage: run.sh [--root] [ARCHIVE_DIR]   (the tree's build-package/ unless
#   given; with --root it only builds the root and prints its folder)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(cd "$here/../.." && pwd)
readonly suite=bullseye user=tester

fail() {
    printf 'old-debian: %s\n' "$*" >&2
    exit 1
}

if [[ ${1:-} == --cache ]]; then
    cache=$2
    shift 2
elif (($(id -u) == 0)); then
    cache=/var/cache/tintarama
else
    # debootstrap, chroot and becoming the root's user take root: the same
    # script again through sudo, into this user's cache.
    exec sudo bash "$0" --cache "${XDG_CACHE_HOME:-$HOME/.cache}/tintarama" "$@"
fi
only_root=
if [[ ${1:-} == --root ]]; then
    only_root=1
    shift
fi
root=$cache/debian-11
recipe=$(cat "$0" "$here/packages.txt" | sha256sum | cut -d ' ' -f 1)

# build_root: builds it in a temporary folder and renames it into place.
build_root() {
    local mirror new packages
    # Debian's main archive as apt reads it from this machine's sources, in either format.
    mirror=$(apt-get indextargets --format '$(REPO_URI)' 2>/dev/null | sed 's|/*$||' |
        grep -m 1 -E '^(https?|ftp)://[^/]+(/.*)?/debian$' || true)
    [[ -n $mirror ]] || fail "no Debian main archive (a URI ending in /debian) among apt's sources"
    packages=$(sed -e 's/#.*//' -e '/^[[:space:]]*$/d' "$here/packages.txt" | paste -s -d ,)
    rm -rf "$cache"/debian-11.new.*
    new=$(mktemp -d "$cache/debian-11.new.XXXXXX")
    chmod 755 "$new"
    printf 'old-debian: building Debian 11 (%s) from %s in %s\n' "$suite" "$mirror" "$new" >&2
    debootstrap --variant=minbase --include="$packages" "$suite" "$new" "$mirror" >"$new.log" 2>&1 ||
        { tail -n 30 "$new.log" >&2; fail "debootstrap failed (its log: $new.log)"; }
    chroot "$new" useradd --create-home --shell /bin/bash "$user"
    chroot "$new" apt-get clean
    rm -rf "$new"/var/lib/apt/lists/* "$new"/var/cache/apt/*.bin "$new"/var/log/* "${new:?}"/tmp/* "$new.log"
    printf '%s\n' "$recipe" >"$new/.tintarama-recipe"
    rm -rf "$root"
    mv "$new" "$root"
}

mkdir -p "$cache"
exec 9>"$cache/debian-11.lock"
flock 9
[[ -f $root/.tintarama-recipe && $(<"$root/.tintarama-recipe") == "$recipe" ]] || build_root
if [[ -n $only_root ]]; then
    printf '%s\n' "$root"
    exit 0
fi
flock --shared 9 # held while the test runs, so that no rebuild replaces the root under it

archive_dir=$(realpath -- "${1:-$source_dir/build-package}")
archive=$(compgen -G "$archive_dir/Tintarama-*-linux-x86_64.tar.gz" | head -n 1 || true)
[[ -n $archive ]] || fail "no Linux archive in $archive_dir: make package-linux makes it"
IFS=: read -r _ _ uid gid _ < <(grep "^$user:" "$root/etc/passwd")
options=(--overlay-src "$root" --tmp-overlay / --proc /proc --dev /dev --perms 1777 --tmpfs /tmp
    --unshare-pid --unshare-ipc --unshare-net --unshare-uts --unshare-cgroup-try --die-with-parent)
# The tree and the archive at their own paths, read-only, the folders above
# them (the root lacks them) open to the root's user.
for folder in "$source_dir" "$archive_dir"; do
    above=$(dirname -- "$folder") made=()
    until [[ $above == / ]]; do
        made=(--perms 0755 --dir "$above" "${made[@]}")
        above=$(dirname -- "$above")
    done
    options+=("${made[@]}" --ro-bind "$folder" "$folder")
done
bwrap "${options[@]}" setpriv --reuid="$uid" --regid="$gid" --init-groups \
    env -i PATH=/usr/bin:/bin LANG=C.UTF-8 HOME="/home/$user" USER=$user \
    bash "$source_dir/tests/package/too_old.sh" "$archive" </dev/null
