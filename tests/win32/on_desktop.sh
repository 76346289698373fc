#!/usr/bin/env bash
# Runs a test program of the Win32 layer under wine on a desktop of its own:
# a private X server with icewm and a wine prefix copied from the prepared
# one (E2E_WINE_TEMPLATE), whose server starts on that display (one started
# without a display never shows windows).
# Usage: on_desktop.sh PROGRAM.exe [ARGS...]
E2E_NAME=win32-layer
source "$(dirname "$0")/../e2e/lib.sh"
source "$(dirname "$0")/../e2e/wine/lib.sh"
program=$1
shift

e2e_start_desktop bottom
e2e_wine_prepare_prefix
status=0
wine "$program" "$@" </dev/null || status=$?
e2e_log "tests ended with status $status"
exit "$status"
