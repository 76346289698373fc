#!/usr/bin/env bash
# A program named ".hidden" has an empty title (the name up to its first dot),
# so its error box has an empty caption: on the window itself, where the
# window manager and the task list read it (_NET_WM_NAME and WM_NAME), not the
# program's name in its place.
# Usage: empty_title.sh PROGRAM SCREEN_TOOL
source "$(dirname "$0")/lib.sh"
program=$1
tool=$2

# The program's visible window that the main window owns: the box.
box_window()
{
    local window
    for window in $(xdotool search --all --onlyvisible --pid "$E2E_APP_PID" --class . 2>/dev/null); do
        [[ "$(e2e_transient_for "$window")" == "$(e2e_hex_id "$E2E_MAIN_WINDOW")" ]] && printf '%s\n' "$window"
    done
    return 0
}
# The first of them that the window manager has framed: a window may be owned
# by the main window a moment and go, so the box is the one that stays.
framed_box_window()
{
    local window
    for window in $(box_window); do
        e2e_frame_known "$window" && printf '%s\n' "$window" && return 0
    done
    return 0
}
# A search can come back empty while other windows come and go, so the box is
# the one the search that found it found.
box=
framed_box_shown() { box=$(framed_box_window) && [[ -n "$box" ]]; }

e2e_start_desktop
e2e_open_main_window "$program" .hidden

e2e_start_run abc
e2e_new_folder >/dev/null
e2e_wait_until 60 "the error box, framed by the window manager" framed_box_shown
e2e_activate "$box"
e2e_expect_eq "the box's text" "''abc'' is not a valid integer value." "$(e2e_read_box_text "$tool" "$box")"

# xprop shows a name that is set and empty as "NAME(TYPE) = " and nothing after.
for property in _NET_WM_NAME WM_NAME; do
    value=$(e2e_window_property "$box" "$property")
    e2e_check "the box's $property is set and empty ('$value')" grep -qE "^$property\([A-Z0-9_]+\) = ?$" <<<"$value"
done

e2e_close_box_then_program "$box"
