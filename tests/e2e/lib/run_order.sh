# shellcheck shell=bash
# Sourced by lib.sh: checks of what came first that race nothing.

# ------------------------------------------------------ timing-free checks --
# A run writes thousands of pictures a second, faster than a script can look.
# Instead of racing it, a test freezes the program (SIGSTOP) while it queues
# input behind the click that starts a run, so that input is handled by the run's
# first look at pending events; and it judges order afterwards from what the X
# server and the files record.

e2e_program_stopped()
{
    # Every thread of the program has stopped (SIGSTOP takes effect a moment later).
    local stat state
    for stat in /proc/"$E2E_APP_PID"/task/*/stat; do
        state=$(sed 's/.*) //' "$stat" 2>/dev/null) # after the name, which may hold blanks
        [[ "${state:0:1}" == [tT] ]] || return 1
    done
}

e2e_freeze()
{
    kill -STOP "$E2E_APP_PID"
    e2e_wait_until 10 "the program to stop" e2e_program_stopped
}

e2e_thaw() { kill -CONT "$E2E_APP_PID"; }

e2e_request_close()
{
    # A close request queued behind the input before it. The window manager
    # turns Alt+F4 into one at its own time, which could fall behind input
    # made after the key; so the request is sent as it sends it, and is queued
    # once the script returns.
    python3 "$(dirname "${BASH_SOURCE[0]}")/close_request.py" "$E2E_MAIN_WINDOW" ||
        e2e_fail "could not send the close request"
}

e2e_click_generate_again()
{
    # A second click, far enough from the first that the two are not a double click.
    e2e_click_client "$E2E_MAIN_WINDOW" $((E2E_GENERATE_X + 40)) "$E2E_GENERATE_Y"
}

e2e_watch_window()
{
    # e2e_watch_window WINDOW: logs the window's structure and property events,
    # each line stamped with the time it arrived, into $E2E_TMP/watch.log.
    local window=$1
    E2E_WATCH_LOG="$E2E_TMP/watch.log"
    stdbuf -oL xev -id "$window" -event structure -event property \
        > >(while IFS= read -r line; do printf '%s %s\n' "$EPOCHREALTIME" "$line"; done >"$E2E_WATCH_LOG") 2>/dev/null &
    E2E_HELPER_PIDS+=($!)
    # Ready once a mark set on the window shows up in the log.
    local deadline=$((SECONDS + 20))
    until grep -q _TINTARAMA_E2E_MARK "$E2E_WATCH_LOG" 2>/dev/null; do
        ((SECONDS < deadline)) || e2e_fail "the window watch did not start"
        xprop -id "$window" -f _TINTARAMA_E2E_MARK 8s -set _TINTARAMA_E2E_MARK "$RANDOM"
        sleep 0.1
    done
}

e2e_unmap_time()
{
    # Prints when the watched window was first unmapped or destroyed, or nothing.
    awk '/(UnmapNotify|DestroyNotify) event/ { print $1; exit }' "$E2E_WATCH_LOG"
}

e2e_latest_write()
{
    # e2e_latest_write FOLDER...: the latest modification time among their pictures.
    local folder
    for folder in "$@"; do
        find "$E2E_APP_DIR/$folder" -maxdepth 1 -type f -name '*.bmp' -printf '%T@\n'
    done | sort -g | tail -n 1
}

e2e_check_run_nested()
{
    # e2e_check_run_nested OUTER INNER: every picture of INNER was written between
    # two pictures of OUTER, with OUTER pictures both before and after.
    local outer=$1 inner=$2 verdict
    verdict=$(
        {
            find "$E2E_APP_DIR/$inner" -maxdepth 1 -name '*.bmp' -printf 'inner %T@\n'
            find "$E2E_APP_DIR/$outer" -maxdepth 1 -name '*.bmp' -printf 'outer %T@\n'
        } | awk '
            $1 == "inner" { t = $2 + 0; if (!seen || t < lo) lo = t; if (!seen || t > hi) hi = t; seen = 1; next }
            { times[++n] = $2 + 0 }
            END {
                for (i = 1; i <= n; i++) {
                    if (times[i] <= lo) before++
                    else if (times[i] >= hi) after++
                    else inside++
                }
                printf "%d %d %d\n", before, inside, after
            }')
    read -r before inside after <<<"$verdict"
    ((inside == 0)) || e2e_fail "$inside pictures of $outer were written while $inner was being filled"
    ((before > 0 && after > 0)) ||
        e2e_fail "$inner was not filled inside the run of $outer ($before pictures before it, $after after)"
    e2e_log "ok: $inner was filled between two pictures of $outer ($before before, $after after)"
}

e2e_folders_by_last_write()
{
    # Prints the output folders ordered by their latest picture, earliest first:
    # a run nested in another ends before it.
    local folder
    for folder in $(e2e_output_folders); do
        printf '%s %s\n' "$(e2e_latest_write "$folder")" "$folder"
    done | sort -g | awk '{ print $2 }'
}

e2e_client_position() { e2e_client_geometry "$1" | awk '{ print $1, $2 }'; }

e2e_window_not_at() { [[ "$(e2e_client_position "$1")" != "$2" ]]; }

e2e_watch_root()
{
    # Logs what happens to the top-level windows (create, map, move, reparent)
    # from now on into $E2E_TMP/root.log.
    E2E_ROOT_LOG="$E2E_TMP/root.log"
    stdbuf -oL xev -root -event substructure -event property >"$E2E_ROOT_LOG" 2>/dev/null &
    E2E_HELPER_PIDS+=($!)
    # Ready once a mark set on the root window shows up in the log.
    local deadline=$((SECONDS + 20))
    until grep -q _TINTARAMA_E2E_MARK "$E2E_ROOT_LOG" 2>/dev/null; do
        ((SECONDS < deadline)) || e2e_fail "the root window watch did not start"
        xprop -root -f _TINTARAMA_E2E_MARK 8s -set _TINTARAMA_E2E_MARK "$RANDOM"
        sleep 0.1
    done
}

e2e_toplevel_of()
{
    # Prints the hex id of the top-level window (the frame) that holds WINDOW.
    local window root parent
    window=$(e2e_hex_id "$1")
    root=$(xwininfo -root | sed -n 's/.*Window id: \(0x[0-9a-f]*\).*/\1/p')
    while :; do
        parent=$(xwininfo -children -id "$window" | sed -n 's/.*Parent window id: \(0x[0-9a-f]*\).*/\1/p')
        [[ -n "$parent" && "$parent" != "$root" ]] || break
        window=$parent
    done
    printf '%s\n' "$window"
}

e2e_frame_moves_after_map()
{
    # e2e_frame_moves_after_map FRAME: prints "maps=N" and every position the
    # frame was given after it was first mapped, one "x,y" a line.
    awk -v frame="$1" '
        /^[A-Za-z]+ event,/ { type = $1; next }
        type == "MapNotify" && $0 ~ ("window " frame ",") { maps++ }
        type == "ConfigureNotify" && maps > 0 && $0 ~ ("window " frame ", \\(") {
            match($0, /\(-?[0-9]+,-?[0-9]+\)/); print substr($0, RSTART + 1, RLENGTH - 2)
        }
        END { print "maps=" maps + 0 }' "$E2E_ROOT_LOG"
}
