#!/usr/bin/env bash
# Saves a picture of the window with its frame, as it opens, for the README.
# Usage: screenshot.sh PROGRAM SCREEN_TOOL OUTPUT.png
source "$(dirname "$0")/lib.sh"
program=$1
tool=$2
output=$3

e2e_start_desktop
e2e_open_main_window "$program"
read -r x y width height <<<"$(e2e_outer_geometry "$E2E_MAIN_WINDOW")"

# Grab until two pictures in a row agree, so the window is fully drawn.
e2e_grab_settled()
{
    e2e_grab "$tool" "$E2E_TMP/previous.png" "$x" "$y" "$width" "$height"
    sleep 0.3
    e2e_grab "$tool" "$E2E_TMP/latest.png" "$x" "$y" "$width" "$height"
    cmp -s "$E2E_TMP/previous.png" "$E2E_TMP/latest.png"
}
e2e_wait_until 30 "the window to be fully drawn" e2e_grab_settled
mkdir -p "$(dirname "$output")"
cp "$E2E_TMP/latest.png" "$output"
e2e_log "saved ${width}x$height at $x,$y to $output"
