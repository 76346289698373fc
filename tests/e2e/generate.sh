#!/usr/bin/env bash
# Runs as a user starts them: a count typed over the selected start text, then
# Generate by mouse, by Space and by Enter on the focused button; Enter and
# Escape in the count field start nothing, nor does Space on the progress bar,
# which the arrow keys reach. Each run fills one new folder.
# Usage: generate.sh PROGRAM SCREEN_TOOL
source "$(dirname "$0")/lib.sh"
program=$1
count=7

e2e_start_desktop
e2e_open_main_window "$program"

# The start text is selected, so typing replaces it.
e2e_start_run "$count"
by_mouse=$(e2e_new_folder)
e2e_wait_until 120 "$by_mouse to hold 0.bmp..$count.bmp" e2e_folder_reached "$by_mouse" "$count"
e2e_log "ok: a click on Generate filled $by_mouse"

# The click left the focus on Generate. Tab goes back to the count field, where
# Enter and Escape do nothing; Tab again reaches Generate, and Space clicks it.
# Keys are handled in order: once the Space run's folder exists, a run started by
# Enter or Escape would have made its folder before it.
e2e_key Tab Return Escape Tab space
by_space=$(e2e_new_folder "$by_mouse")
e2e_wait_until 120 "$by_space to hold 0.bmp..$count.bmp" e2e_folder_reached "$by_space" "$count"
e2e_expect_eq "output folders after Enter and Escape in the count field, then Space on Generate" 2 "$(e2e_folder_count)"

# Enter on the focused button clicks it too.
e2e_key Return
by_enter=$(e2e_new_folder "$by_mouse" "$by_space")
e2e_wait_until 120 "$by_enter to hold 0.bmp..$count.bmp" e2e_folder_reached "$by_enter" "$count"

# Right moves the focus from Generate to the progress bar, where Space does
# nothing; Left brings it back to Generate, and Space clicks.
e2e_key Right space Left space
by_arrows=$(e2e_new_folder "$by_mouse" "$by_space" "$by_enter")
e2e_wait_until 120 "$by_arrows to hold 0.bmp..$count.bmp" e2e_folder_reached "$by_arrows" "$count"
e2e_expect_eq "output folders after Space on the progress bar, then on Generate" 4 "$(e2e_folder_count)"

# Closing waits for nothing here; afterwards the folders hold exactly what was asked.
e2e_activate "$E2E_MAIN_WINDOW"
e2e_key alt+F4
e2e_wait_program_exit 60
e2e_expect_eq "exit code" 0 "$E2E_APP_STATUS"
e2e_expect_eq "output folders" 4 "$(e2e_folder_count)"
for folder in "$by_mouse" "$by_space" "$by_enter" "$by_arrows"; do
    e2e_check_pictures "$folder" "$count"
done
