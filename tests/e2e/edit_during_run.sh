#!/usr/bin/env bash
# The count field stays editable during a run, and the run reads it again after
# every picture: a text that is no number ends the run just after the picture
# in hand, with one error box naming that text.
# Usage: edit_during_run.sh PROGRAM SCREEN_TOOL
source "$(dirname "$0")/lib.sh"
program=$1
tool=$2

e2e_start_desktop
e2e_open_main_window "$program"

# Queued behind the click while the program is frozen, the edit reaches the run
# at its first look at pending events, after picture 0; Tab from the clicked
# button back to the count field selects its text, so "x" replaces it.
e2e_activate "$E2E_MAIN_WINDOW"
e2e_type 2000
e2e_freeze
e2e_click_generate
e2e_key Tab
e2e_type x
e2e_thaw

folder=$(e2e_new_folder)
box=$(e2e_wait_window '^Tintarama$' 60)
e2e_wait_until 30 "the window manager to frame the box" e2e_frame_known "$box"
e2e_activate "$box"
e2e_expect_eq "the box's text" "''x'' is not a valid integer value." "$(e2e_read_box_text "$tool" "$box")"
e2e_key Return
e2e_wait_until 30 "the box to close" e2e_window_gone "$box"

# Picture 0 came before the edit and picture 1 before the count was read again.
e2e_check_pictures "$folder" 1

e2e_activate "$E2E_MAIN_WINDOW"
e2e_key alt+F4
e2e_wait_program_exit 60
e2e_expect_eq "exit code" 0 "$E2E_APP_STATUS"
e2e_expect_eq "output folders" 1 "$(e2e_folder_count)"
