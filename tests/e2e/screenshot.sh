#!/usr/bin/env bash
# Saves a picture of the window with its frame, as it opens, for the README.
# With settings VAR=VALUE (a desktop, its theme), the program runs with them
# in a home of its own, as on that desktop.
# Usage: screenshot.sh PROGRAM SCREEN_TOOL OUTPUT.png [VAR=VALUE...]
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/screen.sh"
program=$1
tool=$2
output=$3
settings=("${@:4}")

e2e_start_desktop
if ((${#settings[@]} > 0)); then
    e2e_private_session "$E2E_TMP/home"
    export "${settings[@]}"
fi
e2e_open_main_window "$program"
read -r x y width height <<<"$(e2e_outer_geometry "$E2E_MAIN_WINDOW")"
e2e_grab_settled "$tool" "$E2E_TMP/latest.png" "$x" "$y" "$width" "$height"
mkdir -p "$(dirname "$output")"
cp "$E2E_TMP/latest.png" "$output"
e2e_log "saved ${width}x$height at $x,$y to $output${settings[*]:+ (${settings[*]})}"
