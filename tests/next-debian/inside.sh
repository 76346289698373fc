#!/usr/bin/env bash
# Runs on one desktop of desktops.txt as the root's unprivileged user (run.sh
# starts it there): the tests of tests.sh of the KINDS named (archive, wine,
# too-old;
# comma-separated), a few at a time, each with a log of its own, from a
# folder whose path holds a blank and an accent. Prints each result as it
# comes, the log of each failure, and last "N passed, M failed"; exits
# non-zero when any failed.
# Usage: inside.sh ARCHIVE_DIR BUILD_DIR WINDOWS_BUILD_DIR LOG_DIR DESKTOP KINDS
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
tests=$(cd "$here/.." && pwd)
source_dir=$(cd "$tests/.." && pwd)
archive_dir=$1 build_dir=$2 windows_dir=$3 logs=$4 desktop=$5 wanted_kinds=,$6,
jobs=${NEXT_DEBIAN_JOBS:-3}

# The tests' own temporary folders stay in /tmp: Debian 13's wine 10 aborts
# at start ("free(): invalid pointer") whenever TMPDIR is set.
work="/tmp/Debian à l'essai"
mkdir -p "$work/home"
export HOME=$work/home
cd "$work"

# the_file PATTERN: the one file the glob PATTERN names, or PATTERN itself
# (the test then fails on the missing file and names it).
the_file() {
    local -a files
    mapfile -t files < <(compgen -G "$1" || true)
    if ((${#files[@]} == 1)); then printf '%s\n' "${files[0]}"; else printf '%s\n' "$1"; fi
}
archive=$(the_file "$archive_dir/Tintarama-*-linux-x86_64.tar.gz")
kit=$(the_file "$windows_dir/Tintarama-*-windows-tests.zip")
exe=$windows_dir/Tintarama.exe
command_exe=$windows_dir/Tintarama.com
noform_exe=$windows_dir/test-programs/Tintarama.exe
box_probe=$windows_dir/tests/e2e/wine/tintarama_e2e_box_probe.exe
window_probe=$windows_dir/tests/e2e/wine/tintarama_e2e_window_probe.exe

# The screen tool is built on the build machine against its Qt, which the
# root lacks (Qt's GUI library would bring an OpenGL library): it runs with
# the build machine's loader, libraries and Qt plugins, which run.sh shows
# at /run/host/usr. The program under test never sees them.
host=/run/host/usr/lib/x86_64-linux-gnu
screen_tool=$work/screen-tool
printf '#!/bin/sh\nQT_PLUGIN_PATH=%q exec %q --library-path %q %q "$@"\n' "$host/qt6/plugins" \
    "$host/ld-linux-x86-64.so.2" "$host" "$build_dir/tests/e2e/tintarama_e2e_screen_tool" >"$screen_tool"
chmod +x "$screen_tool"

# ------------------------------------------------------------------ tests --
names=() kinds=() timeouts=() commands=()
add_test() {
    local kind=$1 name=$2 timeout=$3 script=$4
    shift 4
    [[ $wanted_kinds == *,$kind,* ]] || return 0
    names+=("$name") kinds+=("$kind") timeouts+=("$timeout")
    commands+=("$(printf '%q ' bash "$tests/$script" "$@")")
}
archive_test() { add_test archive "$@"; }
wine_test() { add_test wine "$@"; }
too_old_test() { add_test too-old "$@"; }
# shellcheck source=tests/next-debian/tests.sh
source "$here/tests.sh"

# The wine prefix the wine tests copy, prepared once beside the first tests.
prefix=$work/wine-prefix
prefix_log=$logs/wine.prefix.log
prefix_pid=
prefix_state=none # or pending, then ready or failed
if [[ $wanted_kinds == *,wine,* ]]; then
    bash "$source_dir/scripts/prepare-wine-prefix.sh" "$prefix" </dev/null >"$prefix_log" 2>&1 &
    prefix_pid=$!
    prefix_state=pending
fi

passed=0 failed=0 running=0 next=0
declare -A test_of_pid=()
started=()

report() {
    # report NAME STATUS SECONDS LOG
    if (($2 == 0)); then
        passed=$((passed + 1))
        printf 'next-debian: %s: passed %s (%d s)\n' "$desktop" "$1" "$3"
    else
        failed=$((failed + 1))
        printf 'next-debian: %s: FAILED %s (exit code %d, %d s); its log:\n' "$desktop" "$1" "$2" "$3"
        sed 's/^/    /' "$4" || true
    fi
}

launch() {
    local at=$1 log="$logs/${names[$1]}.log" template=
    if [[ ${kinds[at]} == wine ]]; then
        if [[ $prefix_state != ready ]]; then
            echo "no wine prefix: scripts/prepare-wine-prefix.sh failed (see wine.prefix)" >"$log"
            report "${names[at]}" 1 0 "$log"
            return
        fi
        template=$(printf '%q' "E2E_WINE_TEMPLATE=$prefix")
    fi
    # shellcheck disable=SC2086 # the command, quoted by add_test
    (eval "exec timeout -k 10 ${timeouts[at]} env $template ${commands[at]}") </dev/null >"$log" 2>&1 &
    test_of_pid[$!]=$at
    started[at]=$SECONDS
    running=$((running + 1))
}

system=$(. /etc/os-release && echo "$PRETTY_NAME") count=${#names[@]}
if [[ $prefix_state != none ]]; then
    system+=", $(wine --version 2>/dev/null)"
    count=$((count + 1))
fi
printf 'next-debian: %s: %d tests on %s, %d at a time, logs in %s\n' "$desktop" "$count" "$system" "$jobs" "$logs"
prefix_started=$SECONDS
while ((next < ${#names[@]} || running > 0)) || [[ $prefix_state == pending ]]; do
    while ((running < jobs && next < ${#names[@]})); do
        [[ ${kinds[next]} != wine || $prefix_state != pending ]] || break
        launch "$next"
        next=$((next + 1))
    done
    # For these jobs alone: a bare wait -n may instead report the end of a
    # process substitution that sourcing tests.sh started (bash 5.3 does).
    waiting=("${!test_of_pid[@]}" ${prefix_pid:+"$prefix_pid"})
    ((${#waiting[@]} > 0)) || continue # the last tests were reported unstarted
    status=0
    wait -n -p ended "${waiting[@]}" || status=$?
    if [[ -n $prefix_pid && $ended == "$prefix_pid" ]]; then
        report wine.prefix "$status" $((SECONDS - prefix_started)) "$prefix_log"
        if ((status == 0)); then prefix_state=ready; else prefix_state=failed; fi
        prefix_pid=
        continue
    fi
    at=${test_of_pid[$ended]}
    unset "test_of_pid[$ended]"
    running=$((running - 1))
    report "${names[at]}" "$status" $((SECONDS - started[at])) "$logs/${names[at]}.log"
done

printf '%d passed, %d failed\n' "$passed" "$failed"
((failed == 0))
