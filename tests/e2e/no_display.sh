#!/usr/bin/env bash
# Started where no display can be opened at all: a clear word on standard error
# and exit code 1, neither a crash nor an abort.
# Usage: no_display.sh PROGRAM
source "$(dirname "$0")/lib.sh"
program=$1

e2e_install_program "$program"
e2e_start_program -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM
e2e_wait_program_exit 60
e2e_expect_eq "exit code" 1 "$E2E_APP_STATUS"
stderr_text=$(cat "$E2E_TMP/app.stderr")
e2e_log "standard error: $stderr_text"
# Qt's own log lines ("qt.qpa...: could not connect to display") do not count.
e2e_check "the program's own words on standard error speak of the display" \
    grep -qi display <<<"$(grep -v '^qt\.' <<<"$stderr_text")"
e2e_expect_eq "output folders" 0 "$(e2e_folder_count)"
