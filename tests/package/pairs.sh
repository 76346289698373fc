#!/usr/bin/env bash
# The archive's rule keeps pairs whole (scripts/library-pairs.sh): a library
# whose Debian package requires another at an exact version goes with it,
# both from the system or both from the archive's lib/. Checked on this
# machine's own Debian files, as the packaging script gives them: Debian's
# libxkbcommon-x11 (pinned to the libxkbcommon of its version), Qt's GUI
# library (pinned to Qt's core through the virtual qt6-base-abi), and a
# library built here, which no package pins.
# Usage: pairs.sh OWN_LIBRARY
source "$(dirname "$0")/../e2e/lib.sh"
own=$1
pairs="$(dirname "$0")/../../scripts/library-pairs.sh"
system=$(dirname "$(/sbin/ldconfig -p | awk '$1 == "libxkbcommon.so.0" && /x86-64/ { print $NF; exit }')")
x11=$system/libxkbcommon-x11.so.0 xkb=$system/libxkbcommon.so.0
gui=$system/libQt6Gui.so.6 core=$system/libQt6Core.so.6
e2e_require_tools dpkg-query
for file in "$x11" "$xkb" "$gui" "$core" "$own"; do
    e2e_check "$file is there" test -f "$file"
done

# name | the lines "PLACE FILE" | the split it reports, or nothing for none
cases=(
    "libxkbcommon-x11 chosen at start, libxkbcommon the system's" "optional $x11|system $xkb"
    "libxkbcommon-x11-0 (chosen at start in lib/optional/) requires libxkbcommon0 (= $(dpkg-query -W -f='${Version}' libxkbcommon0)), whose libxkbcommon0 is from the system"
    "both chosen at start" "optional $x11|optional $xkb" "whose libxkbcommon0 is chosen at start in lib/optional/"
    "both the system's" "system $x11|system $xkb" ""
    "both in lib/" "archive $x11|archive $xkb" ""
    "Qt's GUI library in lib/, its core the system's" "archive $gui|system $core"
    "libqt6gui6 (from the archive's lib/) requires qt6-base-abi"
    "Qt's GUI library and core in lib/" "archive $gui|archive $core" ""
    "the library built here chosen at start, libxkbcommon the system's" "optional $own|system $xkb" ""
)
for ((at = 0; at < ${#cases[@]}; at += 3)); do
    name=${cases[at]} wanted=${cases[at + 2]}
    status=0
    said=$(tr '|' '\n' <<<"${cases[at + 1]}" | bash "$pairs") || status=$?
    if [[ -z "$wanted" ]]; then
        e2e_expect_eq "$name: no split" "0 " "$status $said"
    else
        e2e_expect_eq "$name: exit code" 1 "$status"
        e2e_check "$name: says '$wanted' ($said)" grep -qF -- "$wanted" <<<"$said"
    fi
done
