# shellcheck shell=bash
# Sourced by lib.sh: the program's windows found and read with
# xwininfo/xprop/xdotool (geometry, frame, title, properties, the active
# window), input sent with xdotool, and the text of message boxes.

# ----------------------------------------------------------------- windows --

e2e_find_windows()
{
    # e2e_find_windows TITLE_REGEX: visible windows of the program with a matching title.
    xdotool search --all --onlyvisible --pid "$E2E_APP_PID" --name "$1" 2>/dev/null || true
}

e2e_wait_window()
{
    # e2e_wait_window TITLE_REGEX SECONDS: prints the one window id once it is viewable.
    # (A search can come back empty while other windows come and go, so the ids
    # are taken from the search that found them.)
    local pattern=$1 limit=${2:-60} ids
    local deadline=$((SECONDS + limit))
    until ids=$(e2e_find_windows "$pattern") && [[ -n "$ids" ]]; do
        ((SECONDS < deadline)) || e2e_fail "gave up after ${limit}s waiting for a window titled /$pattern/"
        sleep 0.1
    done
    if (($(wc -l <<<"$ids") != 1)); then
        e2e_fail "expected one window titled /$pattern/, found: $(tr '\n' ' ' <<<"$ids")"
    fi
    printf '%s\n' "$ids"
}

e2e_visible_window_count()
{
    # e2e_visible_window_count COUNT: the program shows exactly COUNT windows.
    (($(xdotool search --all --onlyvisible --pid "$E2E_APP_PID" --name . 2>/dev/null | wc -l) == $1))
}

e2e_window_viewable() { xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable'; }

e2e_window_title() { xdotool getwindowname "$1"; }

# Prints "x y width height" of the client area, x and y on the screen.
e2e_client_geometry()
{
    local info
    info=$(xwininfo -id "$1")
    awk -F: '
        /Absolute upper-left X/ { x = $2 + 0 }
        /Absolute upper-left Y/ { y = $2 + 0 }
        /^ *Width/ { w = $2 + 0 }
        /^ *Height/ { h = $2 + 0 }
        END { print x, y, w, h }' <<<"$info"
}

# Prints "left right top bottom" of the frame the window manager put around the window.
e2e_frame_extents()
{
    xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/^[^=]*= *//p' | tr -d ','
}

e2e_frame_known() { [[ -n "$(e2e_frame_extents "$1")" ]]; }

# Prints "x y width height" of the window with its frame.
e2e_outer_geometry()
{
    local client frame
    client=$(e2e_client_geometry "$1")
    frame=$(e2e_frame_extents "$1")
    awk -v c="$client" -v f="$frame" 'BEGIN {
        split(c, g, " "); split(f, e, " ")
        print g[1] - e[1], g[2] - e[3], g[3] + e[1] + e[2], g[4] + e[3] + e[4] }'
}

e2e_placed_frame()
{
    # e2e_placed_frame WINDOW [WINDOW_PROBE]: sets E2E_PLACED_FRAME to "x y
    # width height" of the window with the frame by which the program placed
    # it: the window manager's, which Qt asks it for (a Windows program under
    # wine places the frame that wine gives it; wine/lib.sh).
    E2E_PLACED_FRAME=$(e2e_outer_geometry "$1")
}

e2e_window_property() { xprop -id "$1" "$2" 2>/dev/null; }

e2e_activate()
{
    # Gives the window the keyboard focus and waits until the window manager agrees.
    local window=$1
    timeout 10 xdotool windowactivate --sync "$window" >/dev/null 2>&1 ||
        timeout 10 xdotool windowfocus --sync "$window" >/dev/null 2>&1 || true
    e2e_wait_until 20 "window $window to be active" e2e_is_active "$window"
}

e2e_is_active() { [[ "$(xdotool getactivewindow 2>/dev/null)" == "$1" ]]; }

e2e_click_client()
{
    # e2e_click_client WINDOW X Y: a left click at a point of the client area.
    xdotool mousemove --window "$1" "$2" "$3" click 1
}

e2e_type()
{
    # Types into the focused control, a key at a time.
    xdotool type --delay 30 -- "$1"
}

e2e_key() { xdotool key --delay 30 "$@"; }

e2e_grab()
{
    # e2e_grab TOOL FILE X Y W H
    "$1" grab "$2" "$3" "$4" "$5" "$6"
}

e2e_window_gone() { ! e2e_window_viewable "$1"; }

e2e_hex_id() { printf '0x%x' "$1"; }

e2e_transient_for()
{
    # Prints the owner window recorded in WM_TRANSIENT_FOR as a hex id, or nothing.
    xprop -id "$1" WM_TRANSIENT_FOR 2>/dev/null | sed -n 's/.*window id # *\(0x[0-9a-f]*\).*/\1/p'
}

# ------------------------------------------------------------- message boxes --

e2e_new_selection()
{
    # e2e_new_selection TOOL PREVIOUS: prints the primary selection once it is
    # non-empty and differs from PREVIOUS (asked where it must come).
    local tool=$1 previous=$2 text deadline=$((SECONDS + 30))
    while ((SECONDS < deadline)); do
        text=$("$tool" selection 2>/dev/null || true)
        text=${text%$'\r'}
        if [[ -n "$text" && "$text" != "$previous" ]]; then
            printf '%s' "$text"
            return 0
        fi
        sleep 0.05
    done
    e2e_log "no new selection within 30 s (it was '$previous')"
}

e2e_box_text_lines()
{
    # e2e_box_text_lines TOOL WINDOW: the middle row of each line of text in a
    # message box, read from its pixels: the runs of rows with ink right of the
    # icon (the left quarter) and above the buttons (the lowest 40 rows),
    # against the background of the top right corner.
    local tool=$1 window=$2 x y width height
    read -r x y width height <<<"$(e2e_client_geometry "$window")"
    e2e_grab "$tool" "$E2E_TMP/box-text.png" "$x" "$y" "$width" "$height" || return 0
    "$tool" grey "$E2E_TMP/box-text.png" 0 0 "$width" "$height" |
        awk -v first=$((width / 4 + 1)) -v last=$((width - 6)) -v rows=$((height - 40)) '
            NR == 1 { background = $NF }
            NR > rows { exit }
            {
                ink = 0
                for (i = first; i <= last && !ink; i++) ink = ($i - background > 80 || background - $i > 80)
                if (ink && !top) top = NR
                if (!ink && top) { print int((top + NR - 2) / 2); top = 0 }
            }
            END { if (top) print int((top + rows - 1) / 2) }'
}

e2e_box_text_drawn() { [[ -n "$(e2e_box_text_lines "$@")" ]]; }

e2e_read_box_text()
{
    # e2e_read_box_text TOOL WINDOW: prints a message box's text.
    # The box's label lets the mouse select its text. A triple click on its
    # first line selects that line and offers it as the X primary selection;
    # where there are more, a second press there, a double click, dragged to the
    # bottom extends the selection line by line to the end. The lines are found
    # in the box's pixels, so that each click lands on text and its selection
    # must come.
    local tool=$1 window=$2 width height lines
    e2e_wait_until 30 "the text of box $window to be drawn" e2e_box_text_drawn "$tool" "$window"
    mapfile -t lines < <(e2e_box_text_lines "$tool" "$window")
    read -r _ _ width height <<<"$(e2e_client_geometry "$window")"
    local x=$((width / 2)) y=${lines[0]} before first all=
    before=$("$tool" selection 2>/dev/null || true)
    xdotool mousemove --window "$window" "$x" "$y" click --repeat 3 --delay 60 1
    first=$(e2e_new_selection "$tool" "${before%$'\r'}")
    if ((${#lines[@]} > 1)) && [[ -n "$first" ]]; then
        sleep 0.5 # longer than a double click, so that this press starts a new one
        xdotool mousemove --window "$window" $((x + 2)) "$y" click --repeat 2 --delay 60 1 \
            mousedown 1 mousemove --window "$window" $((x + 2)) $((height - 2)) sleep 0.2 mouseup 1
        all=$(e2e_new_selection "$tool" "$first")
    fi
    printf '%s\n' "${all:-$first}"
}

e2e_check_box_modal()
{
    # e2e_check_box_modal TOOL BOX OWNER: the box holds its owner's input.
    e2e_check "the box is modal" grep -q _NET_WM_STATE_MODAL <<<"$(e2e_window_property "$2" _NET_WM_STATE)"
}
