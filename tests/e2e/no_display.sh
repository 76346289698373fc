#!/usr/bin/env bash
# Started where no display can be opened at all: the program's one clear line
# on standard error, none of Qt's, and exit code 1, neither a crash nor an abort.
# Usage: no_display.sh PROGRAM
source "$(dirname "$0")/lib.sh"
program=$1

e2e_install_program "$program"
e2e_start_program -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM
e2e_wait_program_exit 60
e2e_expect_eq "exit code" 1 "$E2E_APP_STATUS"
stderr_text=$(cat "$E2E_TMP/app.stderr")
e2e_log "standard error: $stderr_text"
e2e_expect_eq "lines on standard error" 1 "$(grep -c '' "$E2E_TMP/app.stderr")"
e2e_check "the program's own line speaks of the display" \
    grep -q '^Tintarama cannot start: no X11 display could be opened' <<<"$stderr_text"
e2e_expect_eq "output folders" 0 "$(e2e_folder_count)"
