#!/usr/bin/env bash
# The session ends during a run (SIGTERM, SIGHUP or SIGINT): the program ends at
# once with exit code 0, between two pictures, so every picture on disk is whole
# and they are numbered without a gap.
# Usage: signal.sh PROGRAM SCREEN_TOOL SIGNAL
source "$(dirname "$0")/lib.sh"
program=$1
signal=$3
count=20000 # far more than are written before the signal, yet bounded on disk

e2e_start_desktop
e2e_open_main_window "$program"

e2e_start_run "$count"
folder=$(e2e_new_folder)
e2e_wait_until 120 "the run to write some pictures" e2e_folder_holds "$folder" 10
# Only the event loop may take the signal: were it handled in whichever thread
# the kernel picks, a busy machine could leave that thread waiting while the run
# writes on. So every thread keeps it blocked, and none has a handler for it.
signal_bit=$((1 << ($(kill -l "$signal") - 1)))
for status in /proc/"$E2E_APP_PID"/task/*/status; do
    blocked=$((16#$(awk '/^SigBlk:/ {print $2}' "$status")))
    caught=$((16#$(awk '/^SigCgt:/ {print $2}' "$status")))
    ((blocked & signal_bit)) || e2e_fail "thread $(basename "$(dirname "$status")") takes SIG$signal itself"
    if ((caught & signal_bit)); then
        e2e_fail "SIG$signal has a handler, which runs in whichever thread the kernel picks"
    fi
done
# Frozen, the program holds still while the signal is sent: in the middle of a
# picture, which it finishes, or between two, where it may write one more before
# it next looks at pending events. Either way at most one picture follows.
e2e_freeze
pictures_at_signal=$(e2e_picture_count "$folder")
kill "-$signal" "$E2E_APP_PID"
e2e_thaw
e2e_log "sent SIG$signal with $pictures_at_signal pictures begun"
e2e_wait_program_exit 30
e2e_expect_eq "exit code after SIG$signal" 0 "$E2E_APP_STATUS"

pictures=$(e2e_picture_count "$folder")
((pictures < count + 1)) || e2e_fail "the run was finished instead of ended"
((pictures <= pictures_at_signal + 1)) ||
    e2e_fail "the run went on after SIG$signal: $pictures pictures, $pictures_at_signal when it was sent"
e2e_log "ok: the run ended at $pictures pictures"
e2e_check_pictures "$folder" $((pictures - 1))
e2e_expect_eq "output folders" 1 "$(e2e_folder_count)"
