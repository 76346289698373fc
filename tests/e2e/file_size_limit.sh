#!/usr/bin/env bash
# A file-size limit cuts the first picture short: the program is not killed by
# the kernel's signal but shows "Stream write error." in its box, keeps the
# shorter file, and stays usable until it is closed with exit code 0.
# Usage: file_size_limit.sh PROGRAM SCREEN_TOOL
source "$(dirname "$0")/lib.sh"
program=$1
tool=$2
limit=204800

e2e_start_desktop
e2e_open_main_window "$program"
main=$E2E_MAIN_WINDOW
prlimit --pid "$E2E_APP_PID" --fsize=$limit:$limit || e2e_fail "could not set the file-size limit"

e2e_start_run 3
folder=$(e2e_new_folder)
box=$(e2e_wait_window '^Tintarama$' 60)
e2e_wait_until 30 "the window manager to frame the box" e2e_frame_known "$box"
e2e_activate "$box"
e2e_expect_eq "the box's text" "Stream write error." "$(e2e_read_box_text "$tool" "$box")"
e2e_check "the program still runs" e2e_program_running

e2e_activate "$box"
e2e_key Return
e2e_wait_until 30 "the box to close" e2e_window_gone "$box"
e2e_expect_eq "pictures in the folder" 1 "$(e2e_picture_count "$folder")"
e2e_expect_eq "size of the cut picture" $limit "$(stat -c %s "$E2E_APP_DIR/$folder/0.bmp")"

e2e_activate "$main"
e2e_key alt+F4
e2e_wait_program_exit 60
e2e_expect_eq "exit code" 0 "$E2E_APP_STATUS"
