#!/usr/bin/env bash
# The Windows program under wine: its start-up against a bare Win32 window
# (on a private X server without a window manager, as bench/startup.sh times
# the Linux one) and where its start-up time goes step by step, then a run of
# COUNT pictures against the bare writes and a minimal window, on a desktop of
# the end-to-end tests' kind (Xvfb, icewm).
# Both in a copy of a wine prefix prepared once at PREFIX_TEMPLATE.
# Usage: wine.sh STARTUP_BENCH PROGRAM BARE_WIN32 RUN_BENCH PREFIX_TEMPLATE [COUNT [ROUNDS]]
here=$(cd "$(dirname "$0")" && pwd)
E2E_NAME=wine-bench
source "$here/../tests/e2e/lib.sh"
source "$here/../tests/e2e/wine/lib.sh"
startup_bench=$(realpath "$1") bare=$(realpath "$3") run_bench=$(realpath "$4")
template=$5 count=${6:-2000} rounds=${7:-9}

bash "$here/../scripts/prepare-wine-prefix.sh" "$template"
E2E_WINE_TEMPLATE=$(realpath "$template")
e2e_install_program "$2"
e2e_wine_prepare_prefix

(cd "$E2E_APP_DIR" && bash "$here/startup.sh" "$startup_bench" --wine "$E2E_APP_EXE" "$bare")
echo "the program:"
(cd "$E2E_APP_DIR" && bash "$here/startup.sh" "$startup_bench" --wine-steps "$E2E_APP_EXE")
echo "the bare Win32 window:"
bash "$here/startup.sh" "$startup_bench" --wine-steps "$bare"
wineserver -k </dev/null >/dev/null 2>&1 || true
wineserver -w </dev/null >/dev/null 2>&1 || true

e2e_start_desktop
wine "$run_bench" "$(winepath -w "$E2E_APP_EXE")" "$count" "$rounds" "$(winepath -w "$(command -v xdotool)")" </dev/null
