#!/usr/bin/env bash
# A run of the program as a user starts it: on a desktop of the end-to-end
# tests' kind (Xvfb, icewm), the count typed into the focused window and the
# pointer resting on Generate, where APP_BENCH clicks it each round.
# Usage: app.sh APP_BENCH PROGRAM [COUNT [ROUNDS]]
here=$(cd "$(dirname "$0")" && pwd)
E2E_NAME=app-bench
source "$here/../tests/e2e/lib.sh"
app_bench=$(realpath "$1")
count=${3:-2000} rounds=${4:-15}

e2e_start_desktop
e2e_open_main_window "$2"
e2e_type "$count"
xdotool mousemove --window "$E2E_MAIN_WINDOW" "$E2E_GENERATE_X" "$E2E_GENERATE_Y"
"$app_bench" "$E2E_APP_DIR" "$E2E_APP_PID" "$count" "$rounds"
