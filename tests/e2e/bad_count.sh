#!/usr/bin/env bash
# A count that is no number: the run makes its folder, then stops with one error
# box captioned "Tintarama" that holds the main window's input; after OK the
# window is usable again, where the user put it, and the next run fills a folder.
# Usage: bad_count.sh PROGRAM SCREEN_TOOL
source "$(dirname "$0")/lib.sh"
program=$1
tool=$2

e2e_start_desktop
e2e_open_main_window "$program"
main=$E2E_MAIN_WINDOW

# The user moves the window first: nothing may move it back.
placed=$(e2e_client_position "$main")
xdotool windowmove "$main" 40 60
e2e_wait_until 10 "the window to move" e2e_window_not_at "$main" "$placed"
moved=$(e2e_client_position "$main")

e2e_start_run abc
failed_folder=$(e2e_new_folder)
box=$(e2e_wait_window '^Tintarama$' 60)
e2e_wait_until 30 "the window manager to frame the box" e2e_frame_known "$box"
e2e_log "ok: a box captioned 'Tintarama' appeared"
e2e_expect_eq "the box's owner" "$(e2e_hex_id "$main")" "$(e2e_transient_for "$box")"
e2e_check_box_modal "$tool" "$box" "$main"
e2e_check "the main window stays mapped" e2e_window_viewable "$main"

e2e_activate "$box"
text=$(e2e_read_box_text "$tool" "$box")
e2e_expect_eq "the box's text" "''abc'' is not a valid integer value." "$text"

# The main window takes no input while the box is up: this click is lost.
e2e_click_generate

e2e_activate "$box"
e2e_key Return
e2e_wait_until 30 "the box to close" e2e_window_gone "$box"
e2e_expect_eq "pictures in the folder of the failed run" 0 "$(e2e_picture_count "$failed_folder")"

# The focus went back to Generate; Tab reaches the count field and selects its text.
e2e_activate "$main"
e2e_key Tab
e2e_type 3
e2e_click_generate
good_folder=$(e2e_new_folder "$failed_folder")
e2e_wait_until 120 "$good_folder to hold 0.bmp..3.bmp" e2e_folder_reached "$good_folder" 3
e2e_expect_eq "boxes after the good run" "" "$(e2e_find_windows '^Tintarama$')"
e2e_expect_eq "the window's place after the box and the run" "$moved" "$(e2e_client_position "$main")"

e2e_activate "$main"
e2e_key alt+F4
e2e_wait_program_exit 60
e2e_expect_eq "exit code" 0 "$E2E_APP_STATUS"
e2e_expect_eq "output folders (the click during the box started nothing)" 2 "$(e2e_folder_count)"
e2e_expect_eq "pictures in the folder of the failed run" 0 "$(e2e_picture_count "$failed_folder")"
e2e_check_pictures "$good_folder" 3
