#!/usr/bin/env bash
# Runs a Windows program under wine in the build tree's own wine prefix (the
# wine that WINE names, when set: see wine-env.sh).
#   wine-run.sh PREFIX PROGRAM [ARGS...]   run PROGRAM
#   wine-run.sh PREFIX --start             start a wine server that stays up
#   wine-run.sh PREFIX --stop              stop it
# wine's helper processes inherit the standard streams of the wine process
# that starts them, so the server and its helpers are always started here
# with all three streams on /dev/null: otherwise whoever reads our output
# (CTest, the build) waits until they exit.
set -euo pipefail
source "$(dirname "$0")/wine-env.sh"

prefix=$1
shift
export WINEPREFIX=$prefix
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="

start_server() {  # $1: -p (stays up) or -pN (ends N seconds after its last client)
  mkdir -p "$WINEPREFIX"
  # One starter at a time: parallel builds and tests share the prefix.
  exec 9>"$WINEPREFIX.lock"
  flock 9
  # wineserver fails when one is up already; then wine's helpers are up too.
  if wineserver "$1" </dev/null >/dev/null 2>&1; then
    # Creates the prefix on first use (wineboot) and starts the helpers.
    wine cmd /c exit </dev/null >/dev/null 2>&1
  fi
  flock -u 9
  exec 9>&-
}

case ${1:-} in
  --start) start_server -p ;;
  --stop) wineserver -k </dev/null >/dev/null 2>&1 || true ;;
  *)
    # A server of the fixture may be up already; otherwise start one that
    # ends by itself a little after the program.
    start_server -p5
    exec wine "$@"
    ;;
esac
