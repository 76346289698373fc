#!/usr/bin/env bash
# The command Tintarama.com under wine, from start to exit, against the bare
# Win32 writer (bench/wine/CommandBench.cpp), both in a copy of a wine prefix
# prepared once at PREFIX_TEMPLATE, with no display.
# Usage: wine-command.sh COMMAND_BENCH COMMAND PREFIX_TEMPLATE [COUNT [ROUNDS]]
here=$(cd "$(dirname "$0")" && pwd)
E2E_NAME=wine-command-bench
source "$here/../tests/e2e/lib.sh"
source "$here/../tests/e2e/wine/lib.sh"
bench=$1 template=$3 count=${4:-2000} rounds=${5:-11}

bash "$here/../scripts/prepare-wine-prefix.sh" "$template"
E2E_WINE_TEMPLATE=$(realpath "$template")
e2e_install_program "$2"
cp "$bench" "$E2E_APP_DIR/"
e2e_wine_prepare_prefix
unset DISPLAY WAYLAND_DISPLAY
wine "$E2E_APP_DIR/$(basename "$bench")" "$(winepath -w "$E2E_APP_EXE")" "$count" "$rounds" </dev/null
