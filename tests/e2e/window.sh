#!/usr/bin/env bash
# The window as the window manager sees it: client size, centred on the work
# area (with the taskbar at the bottom or the top) from the moment it is shown,
# fixed size with only a close button, its icon and taskbar entry; closing it
# while idle ends the program.
# Usage: window.sh PROGRAM SCREEN_TOOL [bottom|top [WINDOW_PROBE]]
# (a Windows program under wine: its box probe for SCREEN_TOOL, and its
# window probe, which reads the frame it placed).
source "$(dirname "$0")/lib.sh"
program=$1
taskbar_side=${3:-bottom}
window_probe=${4:-}

e2e_start_desktop "$taskbar_side"
e2e_watch_root
e2e_open_main_window "$program"
window=$E2E_MAIN_WINDOW

title=$(e2e_window_title "$window")
e2e_check "caption is a web address followed by ' - Tintarama' ('$title')" \
    grep -Eq '^[a-z0-9.-]+\.[a-z]+ - Tintarama$' <<<"$title"
e2e_wait_until 10 "the program to show exactly one window" e2e_visible_window_count 1
e2e_log "ok: the program shows one window"

read -r _ _ client_width client_height <<<"$(e2e_client_geometry "$window")"
e2e_expect_eq "client area" "${E2E_CLIENT_WIDTH}x${E2E_CLIENT_HEIGHT}" "${client_width}x${client_height}"

# Centred on the work area by the outer size of the frame it was placed by
# (e2e_placed_frame), halves cut to whole pixels.
read -r area_x area_y area_width area_height <<<"$(e2e_work_area)"
read -r outer_x outer_y outer_width outer_height <<<"$(e2e_outer_geometry "$window")"
e2e_log "work area $area_x $area_y ${area_width}x$area_height, frame $(e2e_frame_extents "$window"), outer $outer_x $outer_y ${outer_width}x$outer_height"
if [[ "$taskbar_side" == top ]]; then
    ((area_y > 0)) || e2e_fail "a taskbar at the top should move the work area down, got y=$area_y"
else
    ((area_y == 0 && area_height < E2E_SCREEN_HEIGHT)) || e2e_fail "a taskbar at the bottom should shorten the work area"
fi
e2e_placed_frame "$window" "$window_probe"
read -r placed_x placed_y placed_width placed_height <<<"$E2E_PLACED_FRAME"
e2e_log "placed by the frame $placed_x $placed_y ${placed_width}x$placed_height"
e2e_expect_eq "outer left" $((area_x + (area_width - placed_width) / 2)) "$placed_x"
e2e_expect_eq "outer top" $((area_y + (area_height - placed_height) / 2)) "$placed_y"

# Placed before it was shown: once mapped, the frame never stood anywhere else.
frame=$(e2e_toplevel_of "$window")
moves=$(e2e_frame_moves_after_map "$frame")
e2e_expect_eq "times the frame was mapped" maps=1 "$(tail -n 1 <<<"$moves")"
while read -r position; do
    [[ -z "$position" || "$position" == "$outer_x,$outer_y" ]] ||
        e2e_fail "the window jumped: its frame stood at $position after it was shown"
done <<<"$(sed '$d' <<<"$moves")"
e2e_log "ok: no jump after the window was shown"

# Fixed size: the smallest and the largest size are the client area.
hints=$(e2e_window_property "$window" WM_NORMAL_HINTS)
e2e_check "minimum size is the client area" \
    grep -q "program specified minimum size: $E2E_CLIENT_WIDTH by $E2E_CLIENT_HEIGHT" <<<"$hints"
e2e_check "maximum size is the client area" \
    grep -q "program specified maximum size: $E2E_CLIENT_WIDTH by $E2E_CLIENT_HEIGHT" <<<"$hints"

# What the window manager offers: move and close, never minimize or maximize.
actions=$(e2e_window_property "$window" _NET_WM_ALLOWED_ACTIONS)
for action in CLOSE MOVE; do
    e2e_check "window manager offers $action" grep -q "_NET_WM_ACTION_$action\\b" <<<"$actions"
done
for action in MINIMIZE MAXIMIZE_HORZ MAXIMIZE_VERT; do
    e2e_check "window manager offers no $action" bash -c '! grep -q "_NET_WM_ACTION_$1\b" <<<"$2"' _ "$action" "$actions"
done

# What the program asked for in its Motif hints: a title with its menu, no minimize
# or maximize buttons, and the functions without minimize and maximize.
motif=$(e2e_window_property "$window" _MOTIF_WM_HINTS | sed -n 's/^[^=]*= *//p' | tr -d ',')
[[ -n "$motif" ]] || e2e_fail "the window sets no _MOTIF_WM_HINTS"
read -r motif_flags motif_functions motif_decorations _ <<<"$motif"
e2e_log "Motif hints: flags $motif_flags functions $motif_functions decorations $motif_decorations"
readonly MWM_HINTS_FUNCTIONS=1 MWM_HINTS_DECORATIONS=2
readonly MWM_FUNC_ALL=1 MWM_FUNC_MINIMIZE=8 MWM_FUNC_MAXIMIZE=16 MWM_FUNC_CLOSE=32
readonly MWM_DECOR_ALL=1 MWM_DECOR_TITLE=8 MWM_DECOR_MENU=16 MWM_DECOR_MINIMIZE=32 MWM_DECOR_MAXIMIZE=64
((motif_flags & MWM_HINTS_DECORATIONS)) || e2e_fail "the Motif hints leave the decorations to the window manager"
((!(motif_decorations & (MWM_DECOR_ALL | MWM_DECOR_MINIMIZE | MWM_DECOR_MAXIMIZE)))) ||
    e2e_fail "the Motif decorations ask for minimize or maximize buttons ($motif_decorations)"
((motif_decorations & MWM_DECOR_TITLE && motif_decorations & MWM_DECOR_MENU)) ||
    e2e_fail "the Motif decorations lack the title or its menu ($motif_decorations)"
if ((motif_flags & MWM_HINTS_FUNCTIONS)); then
    ((!(motif_functions & (MWM_FUNC_ALL | MWM_FUNC_MINIMIZE | MWM_FUNC_MAXIMIZE)))) ||
        e2e_fail "the Motif functions allow minimize or maximize ($motif_functions)"
    ((motif_functions & MWM_FUNC_CLOSE)) || e2e_fail "the Motif functions do not allow closing ($motif_functions)"
fi
e2e_log "ok: only a close button is offered"

# An ordinary top-level window with its own taskbar entry and its icon.
e2e_check "no owner window" bash -c '! xprop -id "$1" WM_TRANSIENT_FOR | grep -q "window id"' _ "$window"
e2e_check "on the taskbar" bash -c '! xprop -id "$1" _NET_WM_STATE | grep -q SKIP_TASKBAR' _ "$window"
e2e_check "window type normal" grep -q _NET_WM_WINDOW_TYPE_NORMAL <<<"$(e2e_window_property "$window" _NET_WM_WINDOW_TYPE)"
e2e_check "the window carries an icon" grep -q '^_NET_WM_ICON(CARDINAL)' <<<"$(xprop -id "$window" -len 8 _NET_WM_ICON)"

# The border does not resize the window: drag its bottom-right corner outwards.
# (A resizable window follows the pointer within moments.)
read -r outer_x outer_y outer_width outer_height <<<"$(e2e_outer_geometry "$window")"
corner_x=$((outer_x + outer_width - 2))
corner_y=$((outer_y + outer_height - 2))
xdotool mousemove "$corner_x" "$corner_y" mousedown 1 \
    mousemove $((corner_x + 40)) $((corner_y + 30)) mousemove $((corner_x + 60)) $((corner_y + 40)) mouseup 1
for ((sample = 0; sample < 20; sample++)); do
    read -r _ _ client_width client_height <<<"$(e2e_client_geometry "$window")"
    [[ "${client_width}x$client_height" == "${E2E_CLIENT_WIDTH}x$E2E_CLIENT_HEIGHT" ]] ||
        e2e_fail "dragging the border resized the window to ${client_width}x$client_height"
    sleep 0.1
done
e2e_log "ok: dragging the border leaves the size alone"

# Closing while idle ends the program at once, with exit code 0.
e2e_activate "$window"
e2e_key alt+F4
e2e_wait_program_exit 30
e2e_expect_eq "exit code after closing" 0 "$E2E_APP_STATUS"
e2e_expect_eq "output folders" 0 "$(e2e_folder_count)"
