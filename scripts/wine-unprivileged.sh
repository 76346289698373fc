#!/usr/bin/env bash
# Runs a Windows test program under wine as a user without privileges:
#   wine-unprivileged.sh WORK_DIR PROGRAM [ARGS...]
# As root, the program runs as nobody with a home and a wine prefix of its own
# in WORK_DIR (wine wants a prefix owned by its user); otherwise as the
# current user. The program learns from TINTARAMA_TEST_UNPRIVILEGED that it
# runs so, and from TINTARAMA_TEST_LOCKED_FOLDER of a folder it may not write.
# Exits 77 (skipped) when nobody could not reach WORK_DIR.
set -euo pipefail

work=$(realpath -m "$1")
program=$(realpath "$2")
shift 2
here=$(dirname "$(realpath "$0")")

mkdir -p "$work/home" "$work/locked"
cp "$program" "$work/home/"
program="$work/home/$(basename "$program")"

run=()
if [[ $(id -u) -eq 0 ]]; then
  chown -R nobody:nogroup "$work/home"
  chmod 0755 "$work/locked"  # root's: nobody may enter but not write
  run=(setpriv --reuid=nobody --regid=nogroup --clear-groups --reset-env)
  if ! "${run[@]}" test -x "$work/home" -a -w "$work/home"; then
    echo "skipped: nobody can't reach $work (a parent folder is closed to others)"
    exit 77
  fi
else
  chmod 0555 "$work/locked"
fi

prefix="$work/home/wine-prefix"
# The Linux path as wine shows it: drive Z: is the root.
locked_folder="Z:${work//\//\\}\\locked"
environment=(env HOME="$work/home" PATH="$PATH" ${WINE:+"WINE=$WINE"}
  TINTARAMA_TEST_UNPRIVILEGED=1 TINTARAMA_TEST_LOCKED_FOLDER="$locked_folder")

"${run[@]}" "${environment[@]}" "$here/wine-run.sh" "$prefix" --start
status=0
"${run[@]}" "${environment[@]}" "$here/wine-run.sh" "$prefix" "$program" "$@" || status=$?
"${run[@]}" "${environment[@]}" "$here/wine-run.sh" "$prefix" --stop
exit $status
