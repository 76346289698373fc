#!/usr/bin/env bash
# A build without the window's stored description fails before its event loop:
# one ownerless box captioned "Application Error" names the error, no window of
# the program is shown, and after OK the program exits with code 1.
# Usage: noform.sh PROGRAM-WITHOUT-FORM SCREEN_TOOL
source "$(dirname "$0")/lib.sh"
program=$1
tool=$2

e2e_start_desktop
e2e_install_program "$program"
e2e_start_program
box=$(e2e_wait_window '^Application Error$' 90)
e2e_wait_until 30 "the window manager to frame the box" e2e_frame_known "$box"
e2e_log "ok: a box captioned 'Application Error' appeared"
e2e_expect_eq "main windows shown" "" "$(e2e_find_windows "$E2E_MAIN_TITLE_PATTERN")"
e2e_wait_until 10 "the program to show exactly one window" e2e_visible_window_count 1
e2e_log "ok: the program shows one window"
owner=$(e2e_transient_for "$box")
if [[ -n "$owner" ]] && e2e_window_viewable "$owner"; then
    e2e_fail "the box is owned by the visible window $owner"
fi

e2e_activate "$box"
text=$(e2e_read_box_text "$tool" "$box" | tr -d '\r')
e2e_log "box text: $text"
first_line=$(sed -n 1p <<<"$text")
module=$(basename "$program")
e2e_check "first line names the error, the executable and an offset ('$first_line')" \
    grep -Eqx "Exception EResNotFound in module ${module//./\\.} at [0-9A-F]{8}\\." <<<"$first_line"
e2e_expect_eq "second line" "Resource TFORM1 not found." "$(sed -n 2p <<<"$text")"
e2e_expect_eq "lines of text" 2 "$(grep -c . <<<"$text")"

e2e_key Return
e2e_wait_program_exit 30
e2e_expect_eq "exit code" 1 "$E2E_APP_STATUS"
e2e_expect_eq "output folders" 0 "$(e2e_folder_count)"
