#!/usr/bin/env bash
# Generate pressed again during a run: the second run is made inside the first,
# fills its own folder completely between two pictures of the first, and then
# the first run goes on to its end. Both folders end up complete.
# Usage: nested.sh PROGRAM SCREEN_TOOL
source "$(dirname "$0")/lib.sh"
program=$1
count=2000

e2e_start_desktop
e2e_open_main_window "$program"

# Both clicks are queued while the program is frozen: the first starts the run,
# the second waits in the queue until the run lets events through.
e2e_activate "$E2E_MAIN_WINDOW"
e2e_type "$count"
e2e_freeze
e2e_click_generate
e2e_click_generate_again
e2e_thaw

e2e_wait_until 120 "two output folders" e2e_has_folders 2
for folder in $(e2e_output_folders); do
    e2e_wait_until 600 "$folder to hold 0.bmp..$count.bmp" e2e_folder_reached "$folder" "$count"
done
e2e_activate "$E2E_MAIN_WINDOW"
e2e_key alt+F4
e2e_wait_program_exit 120
e2e_expect_eq "exit code" 0 "$E2E_APP_STATUS"
e2e_expect_eq "output folders" 2 "$(e2e_folder_count)"
for folder in $(e2e_output_folders); do
    e2e_check_folder_name "$folder"
    e2e_check_pictures "$folder" "$count"
done

# The run that finished last is the outer one.
read -r inner outer <<<"$(e2e_folders_by_last_write | tr '\n' ' ')"
e2e_check_run_nested "$outer" "$inner"
