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
    # non-empty and differs from PREVIOUS; prints nothing if it does not within 1.5 s.
    local tool=$1 previous=$2 text
    local deadline=$((${EPOCHREALTIME/./} + 1500000))
    while ((${EPOCHREALTIME/./} < deadline)); do
        text=$("$tool" selection 2>/dev/null || true)
        text=${text%$'\r'}
        if [[ -n "$text" && "$text" != "$previous" ]]; then
            printf '%s' "$text"
            return 0
        fi
        sleep 0.05
    done
}

e2e_read_box_text()
{
    # e2e_read_box_text TOOL WINDOW: prints a message box's text.
    # The box's label lets the mouse select its text. A triple click selects one
    # line and offers it as the X primary selection: probe downwards for the first
    # line (staying above the buttons at the bottom), then triple click there again
    # and drag to the bottom, which extends the selection line by line to the end.
    local tool=$1 window=$2 width height
    read -r _ _ width height <<<"$(e2e_client_geometry "$window")"
    local x=$((width / 2)) before first= all y
    before=$("$tool" selection 2>/dev/null || true)
    for ((y = 6; y < height - 40; y += 5)); do
        sleep 0.5 # longer than a double click, so every probe starts a new triple click
        xdotool mousemove --window "$window" "$x" "$y" click --repeat 3 --delay 60 1
        first=$(e2e_new_selection "$tool" "${before%$'\r'}")
        [[ -z "$first" ]] || break
    done
    [[ -n "$first" ]] || return 0
    sleep 0.5
    xdotool mousemove --window "$window" $((x + 2)) "$y" click --repeat 2 --delay 60 1 \
        mousedown 1 mousemove --window "$window" $((x + 2)) $((height - 2)) sleep 0.2 mouseup 1
    all=$(e2e_new_selection "$tool" "$first")
    printf '%s\n' "${all:-$first}"
}

e2e_check_box_modal()
{
    # e2e_check_box_modal TOOL BOX OWNER: the box holds its owner's input.
    e2e_check "the box is modal" grep -q _NET_WM_STATE_MODAL <<<"$(e2e_window_property "$2" _NET_WM_STATE)"
}
