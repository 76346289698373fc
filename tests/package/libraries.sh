#!/usr/bin/env bash
# Which libraries the archive's running program has mapped, and from where.
# The archive carries only what the system may lack: no library it carries
# is mapped while the system holds the same one in a newer version, and one
# of lib/optional/ only where the system's copy lacks a symbol the program's
# libraries take from it, or the system has none. Then the other way round:
# where the system lacks one of lib/optional/ (here: a copy of the archive in
# which Qt asks for it under a name no system has), the program loads the
# archive's and starts all the same, here as a Wayland session with
# XWayland starts it: on X11, without a word about Wayland. Of xkbcommon, a
# pair whose Debian packages must be of one version, the program maps the
# system's libxkbcommon with either the system's libxkbcommon-x11 of the
# same version or the archive's own, never Debian's libxkbcommon-x11 of
# another; and with the archive's own (here made to stand in for a system's
# that is missing) it takes typed keys in the layout the X server has, here
# French (AZERTY), where the digits take Shift and "$" does not: the count
# "$3" over the start text, Tab to Generate, Return.
# Usage: libraries.sh ARCHIVE
source "$(dirname "$0")/../e2e/lib.sh"
source "$(dirname "$0")/../e2e/screen.sh"
archive=$1

e2e_require_tools /sbin/ldconfig nm patchelf readelf setxkbmap
place="$E2E_TMP/Bibliothèques du système"
mkdir -p "$place"
tar -C "$place" -xzf "$archive"
unpacked=("$place"/Tintarama-*/)
unpacked=${unpacked[0]%/}
contents=$archive.contents.txt
e2e_start_desktop
E2E_APP_DIR=$unpacked
E2E_APP_EXE=$unpacked/Tintarama

# system_copy SONAME: the system's file of that name, as the loader's cache has it.
system_copy()
{
    local path
    path=$(/sbin/ldconfig -p 2>/dev/null | awk -v name="$1" '!found && $1 == name && /x86-64/ { print $NF; found = 1 }')
    [[ -n "$path" ]] && readlink -f -- "$path"
}

# file_version FILE: the version its real name ends in (libfoo.so.1.2.3: 1.2.3).
file_version()
{
    local name=${1##*/}
    echo "${name#*.so.}"
}

# start_and_map: starts the program, waits for its window, sets mapped.
start_and_map()
{
    e2e_start_program "$@"
    E2E_MAIN_WINDOW=$(e2e_wait_window "$E2E_MAIN_TITLE_PATTERN" 90)
    mapped=$(sed -n 's|^[^/]*\(/.*\)$|\1|p' "/proc/$E2E_APP_PID/maps" | sort -u)
}

# xkbcommon_pair: the program maps the system's libxkbcommon, and with it
# either the system's libxkbcommon-x11 of the same package version or the
# archive's own (built from its source, as its list of contents says).
xkbcommon_pair()
{
    local core x11 versions
    core=$(grep '/libxkbcommon\.so' <<<"$mapped" || true)
    x11=$(grep '/libxkbcommon-x11\.so' <<<"$mapped" || true)
    e2e_log "xkbcommon: $core with $x11"
    [[ -n "$core" && "$core" != "$unpacked/"* ]] || e2e_fail "libxkbcommon is not the system's: '$core'"
    if [[ "$x11" == "$unpacked/lib/optional/"* ]]; then
        e2e_check "the archive's libxkbcommon-x11 is its own" \
            grep -q '^  lib/optional/libxkbcommon-x11\.so\.0  (from .*, built here)$' "$contents"
    else
        versions=$(dpkg-query -W -f='${Version}\n' libxkbcommon0 libxkbcommon-x11-0 | sort -u)
        e2e_expect_eq "one version of the system's libxkbcommon0 and libxkbcommon-x11-0" 1 "$(grep -c . <<<"$versions")"
    fi
}

close_program()
{
    e2e_activate "$E2E_MAIN_WINDOW"
    e2e_key alt+F4
    e2e_wait_program_exit 60
    e2e_expect_eq "exit code" 0 "$E2E_APP_STATUS"
}

start_and_map
checked=0
while read -r file; do
    soname=${file##*/}
    [[ $soname == libQt6* ]] && continue
    system=$(system_copy "$soname" || true)
    [[ -z "$system" ]] && continue
    ours=$(sed -n "s|^  lib/\\(optional/\\)\\{0,1\\}$soname  (from \\(.*\\))\$|\\2|p" "$contents")
    [[ -n "$ours" ]] || e2e_fail "$soname: not in the archive's list of contents"
    if [[ $file == "$unpacked/lib/optional/"* ]]; then
        asked=$(awk -v name="$soname" '$1 == name { for (i = 2; i <= NF; i++) print $i }' \
            "$unpacked/lib/optional/libraries" | sort -u)
        defined=$(nm -D --defined-only "$system" | awk 'NF == 3 { sub(/@.*/, "", $3); print $3 }' | sort -u)
        lacking=$(comm -23 <(echo "$asked") <(echo "$defined") | grep -c . || true)
        ((lacking > 0)) || e2e_fail "$soname came from the archive, while the system's $system defines all it is asked"
        e2e_log "ok: $soname from the archive: the system's $system lacks $lacking of its symbols"
    else
        newest=$(printf '%s\n' "$(file_version "$system")" "$(file_version "$ours")" | sort -V | tail -n 1)
        [[ $newest == "$(file_version "$ours")" ]] ||
            e2e_fail "$soname came from the archive (${ours##*/}) while the system holds the newer $system"
        e2e_log "ok: $soname from the archive (${ours##*/}), the system's ($system) no newer"
    fi
    checked=$((checked + 1))
done < <(grep -F "$unpacked/lib/" <<<"$mapped" | grep '\.so')
e2e_log "ok: $checked libraries from the archive that the system also has, none of them shadowing a newer one"
from_system=$(grep -vF "$unpacked/" <<<"$mapped" | grep '\.so' || true)
while read -r soname; do
    grep -q "/$soname" <<<"$from_system" && e2e_log "ok: the system's $soname serves the program"
done < <(awk 'NF { print $1 }' "$unpacked/lib/optional/libraries")
xkbcommon_pair
close_program

# The other way: the system lacks one of them. Qt's X11 library asks for
# the library under a name no system has, which the archive's copy takes.
qpa=$unpacked/lib/libQt6XcbQpa.so.6
absent_names=()
make_absent()
{
    local soname=$1 absent=$2
    patchelf --replace-needed "$soname" "$absent" "$qpa"
    mv -- "$unpacked/lib/optional/$soname" "$unpacked/lib/optional/$absent"
    patchelf --set-soname "$absent" "$unpacked/lib/optional/$absent"
    sed -i "s/^${soname//./\\.} /$absent /" "$unpacked/lib/optional/libraries"
    absent_names+=("$absent")
}
make_absent libxcb-shape.so.0 libtintarama-shape-absent.so.0
make_absent libxkbcommon-x11.so.0 libtintarama-xkbcommon-x11-absent.so.0
e2e_private_session "$E2E_TMP/home"
setxkbmap -layout fr
e2e_check "the X server's layout is French" grep -q '^layout: *fr$' <<<"$(setxkbmap -query)"
start_and_map XDG_SESSION_TYPE=wayland WAYLAND_DISPLAY=wayland-0
for absent in "${absent_names[@]}"; do
    e2e_expect_eq "the archive's copy of the library the system lacks" \
        "$unpacked/lib/optional/$absent" "$(grep -F "/$absent" <<<"$mapped")"
done
e2e_start_run_by_keys '$3'
folder=$(e2e_new_folder)
e2e_wait_until 120 "$folder to hold 0.bmp..3.bmp" e2e_folder_reached "$folder" 3
e2e_check_exact_pictures "$folder" 3
close_program
e2e_expect_eq "the program's standard error under Wayland" "" "$(cat "$E2E_TMP/app.stderr")"
