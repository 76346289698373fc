#!/usr/bin/env bash
# The archives' tests on the next Debians: on each desktop of desktops.txt,
# all at once, the tests of tests.sh of the kinds it names (the Linux
# archive's end-to-end tests; the Windows test kit and end-to-end tests under
# wine), in a throwaway layer over its root of scripts/next-debian-root.sh
# (built first if need be), with the packages it names removed, as the
# root's unprivileged user. bubblewrap gives each its own /proc, /dev,
# /dev/shm and /tmp, no network, the source tree and the build trees
# read-only at their paths here, a writable folder for the logs, and this
# machine's /usr at /run/host/usr (for the screen tool, built here against
# this machine's Qt). inside.sh runs the tests there. Each desktop's report
# is printed whole once all have ended.
# Usage: run.sh [ARCHIVE_DIR [BUILD_DIR [WINDOWS_BUILD_DIR]]]
#   (the tree's build-package/, build/ and build-windows/ unless given; the
#   logs go into build-next-debian/, a folder for each desktop)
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

# The desktops, and the roots they need, each built once.
mapfile -t desktops < <(sed -e 's/#.*//' -e '/^[[:space:]]*$/d' "$here/desktops.txt")
declare -A root_of=()
for line in "${desktops[@]}"; do
    read -r _ suite _ <<<"$line"
    root_of[$suite]=
done
suites=("${!root_of[@]}")
# Not through a process substitution, whose failure set -e would not see.
folders_text=$(bash "$source_dir/scripts/next-debian-root.sh" "${suites[@]}")
mapfile -t folders <<<"$folders_text"
for at in "${!suites[@]}"; do
    root_of[${suites[at]}]=${folders[at]}
done

rm -rf "$logs"
mkdir -p "$logs"

# run_desktop NAME ROOT KINDS [PACKAGE...]: the tests of those KINDS in a
# layer over ROOT without those packages; its report in LOGS/NAME.report.
run_desktop() {
    local name=$1 root=$2 kinds=$3
    shift 3
    local desktop_logs=$logs/$name uid gid start
    # Held while the tests run, so that no rebuild replaces the root under them.
    exec {lock}<"$root.lock"
    flock --shared "$lock"
    IFS=: read -r _ _ uid gid _ <<<"$(grep '^tester:' "$root/etc/passwd")"
    mkdir -p "$desktop_logs"
    chown "$uid:$gid" "$desktop_logs"

    local -a options=(
        --overlay-src "$root" --tmp-overlay /
        --proc /proc --dev /dev
        --perms 1777 --tmpfs /tmp --perms 1777 --tmpfs /dev/shm --perms 1777 --dir /tmp/.X11-unix
        --unshare-pid --unshare-ipc --unshare-net --unshare-uts --unshare-cgroup-try
        --die-with-parent
    )
    # show FOLDER [--bind]: FOLDER at its own path, read-only unless --bind,
    # with the folders above it (the root lacks them) open to every user.
    show() {
        local folder=$1 bind=${2:---ro-bind} above= part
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
    show "$desktop_logs" --bind
    options+=(--perms 0755 --dir /run/host --ro-bind /usr /run/host/usr)

    start=$(printf '%q ' setpriv --reuid="$uid" --regid="$gid" --init-groups \
        env -i PATH=/usr/local/bin:/usr/bin:/bin LANG=C.UTF-8 USER=tester LOGNAME=tester SHELL=/bin/bash \
        ${NEXT_DEBIAN_JOBS:+NEXT_DEBIAN_JOBS=$NEXT_DEBIAN_JOBS} \
        bash "$here/inside.sh" "$archive_dir" "$build_dir" "$windows_dir" "$desktop_logs" "$name" "$kinds")
    if (($# > 0)); then
        # Removed in the layer, as root, before the user's tests start.
        start="PATH=/usr/sbin:/usr/bin:/sbin:/bin dpkg --purge $(printf '%q ' "$@") \
>$(printf '%q' "$desktop_logs/packages-removed.log") 2>&1 || { echo 'next-debian: $name: removing $* failed'; exit 1; }
exec $start"
    fi
    local status=0
    bwrap "${options[@]}" bash -c "$start" </dev/null >"$logs/$name.report" 2>&1 || status=$?
    # The logs belong to whoever owns the tree, as the rest of build-next-debian/.
    chown -R "$(stat -c %u:%g "$source_dir")" "$desktop_logs"
    return "$status"
}

declare -A desktop_of_pid=()
names=()
for line in "${desktops[@]}"; do
    read -r name suite kinds packages <<<"$line"
    # shellcheck disable=SC2086 # the packages, one word each
    run_desktop "$name" "${root_of[$suite]}" "$kinds" $packages &
    desktop_of_pid[$!]=$name
    names+=("$name")
done
declare -A status_of=()
for pid in "${!desktop_of_pid[@]}"; do
    status=0
    wait "$pid" || status=$?
    status_of[${desktop_of_pid[$pid]}]=$status
done

failed=0
for name in "${names[@]}"; do
    cat -- "$logs/$name.report"
    ((status_of[$name] == 0)) || failed=$((failed + 1))
done
for name in "${names[@]}"; do
    if ((status_of[$name] == 0)); then
        printf 'next-debian: %s passed (%s)\n' "$name" "$(tail -n 1 "$logs/$name.report")"
    else
        printf 'next-debian: %s FAILED (%s)\n' "$name" "$(tail -n 1 "$logs/$name.report")"
    fi
done
chown -R "$(stat -c %u:%g "$source_dir")" "$logs"
((failed == 0))
