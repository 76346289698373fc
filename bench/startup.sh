#!/usr/bin/env bash
# Start-up time and idle memory of the program against a bare Qt window, on a
# private X server without a window manager.
# Usage: startup.sh STARTUP_BENCH PROGRAM BARE_WINDOW
set -euo pipefail
exec {fdpipe}<> <(:)
Xvfb -displayfd "$fdpipe" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null' EXIT
read -r -t 10 display <&"$fdpipe"
export DISPLAY=:$display
unset WAYLAND_DISPLAY
"$@"
