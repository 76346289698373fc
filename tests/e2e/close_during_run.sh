#!/usr/bin/env bash
# Alt+F4 during a run: the run writes every picture while the window stays
# mapped, then the program ends with exit code 0. With "then-generate", the
# window is asked to close and Generate is pressed once more after the
# request: that run completes as well.
# Usage: close_during_run.sh PROGRAM SCREEN_TOOL COUNT [then-generate]
source "$(dirname "$0")/lib.sh"
program=$1
count=$3
mode=${4:-}

e2e_start_desktop
e2e_open_main_window "$program"
main=$E2E_MAIN_WINDOW
e2e_watch_window "$main"

# The close request (and the second click) are queued while the program is frozen,
# behind the click that starts the run: the run meets them when it first lets
# events through.
e2e_activate "$main"
e2e_type "$count"
e2e_freeze
e2e_click_generate
if [[ "$mode" == then-generate ]]; then
    e2e_request_close # ahead of the second click
    e2e_click_generate_again
else
    e2e_key alt+F4
fi
e2e_thaw

runs=1
[[ "$mode" == then-generate ]] && runs=2
e2e_wait_program_exit 300
e2e_expect_eq "exit code" 0 "$E2E_APP_STATUS"
e2e_expect_eq "output folders" "$runs" "$(e2e_folder_count)"
folders=($(e2e_output_folders))
for folder in "${folders[@]}"; do
    e2e_check_folder_name "$folder"
    e2e_check_pictures "$folder" "$count"
done

# The window went away only after the last picture was written.
unmapped=$(e2e_unmap_time)
last_write=$(e2e_latest_write "${folders[@]}")
[[ -n "$unmapped" ]] || e2e_fail "the window was never seen to go away"
awk -v u="$unmapped" -v w="$last_write" 'BEGIN { exit !(u + 0 >= w + 0) }' ||
    e2e_fail "the window went away at $unmapped, before the last picture was written at $last_write"
e2e_log "ok: the window stayed mapped until the last picture ($last_write) and went away at $unmapped"
if [[ "$mode" == then-generate ]]; then
    # The run that finished last is the one the close request met.
    read -r inner outer <<<"$(e2e_folders_by_last_write | tr '\n' ' ')"
    e2e_check_run_nested "$outer" "$inner"
fi
