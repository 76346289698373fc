#!/usr/bin/env bash
# A run of the program as a user starts it, against a bare Qt window's run:
# on a desktop of the end-to-end tests' kind (Xvfb, icewm), both windows side
# by side, the count typed into each, and APP_BENCH clicking their buttons.
# Usage: app.sh APP_BENCH PROGRAM BARE_WINDOW [COUNT [ROUNDS]]
here=$(cd "$(dirname "$0")" && pwd)
E2E_NAME=app-bench
source "$here/../tests/e2e/lib.sh"
app_bench=$(realpath "$1")
count=${4:-2000} rounds=${5:-15}

# The middle of a window's button on the screen (both have it at the same place).
button_on_screen()
{
    local x y
    read -r x y _ < <(e2e_client_geometry "$1")
    echo "$((x + E2E_GENERATE_X)) $((y + E2E_GENERATE_Y))"
}

e2e_start_desktop
e2e_open_main_window "$2"
e2e_type "$count"
program_button=$(button_on_screen "$E2E_MAIN_WINDOW")

cp "$3" "$E2E_APP_DIR/bare_window"
(cd "$E2E_APP_DIR" && exec ./bare_window) </dev/null >"$E2E_TMP/bare.log" 2>&1 &
floor_pid=$!
floor_window=$(xdotool search --sync --onlyvisible --pid "$floor_pid" --name 'bare window' | head -n 1)
xdotool windowmove --sync "$floor_window" 40 40
e2e_activate "$floor_window"
xdotool key --delay 30 ctrl+a
e2e_type "$count"
floor_button=$(button_on_screen "$floor_window")

# shellcheck disable=SC2086 # each position is two numbers
"$app_bench" "$E2E_APP_DIR" "$count" "$rounds" "$E2E_APP_PID" $program_button "$floor_pid" $floor_button
kill "$floor_pid" 2>/dev/null || true
