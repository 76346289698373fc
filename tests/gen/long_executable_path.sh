#!/usr/bin/env bash
# Starts a copy of the Windows test program from a folder with non-ASCII
# names, more than 260 characters deep, through wine (CreateProcessW under
# wine can't start it from there), and checks that the program sees its whole
# path exactly:  long_executable_path.sh WORK_DIR PROGRAM [WINE-RUN...]
set -euo pipefail

work=$(realpath -m "$1")
program=$2
shift 2

rm -rf "$work"
folder="$work/Programme ü 日本"
for level in a b c d e f g h; do folder+="/$(printf '%040d' 0 | tr 0 "$level")"; done
mkdir -p "$folder"
cp "$program" "$folder/"
copy="$folder/$(basename "$program")"

# Drive Z: is the Linux root in wine.
to_windows() { local path=$1; echo "Z:${path//\//\\}"; }
TINTARAMA_TEST_REPORT_EXECUTABLE_PATH=$(to_windows "$work/report.txt") \
  "$@" "$copy" --gtest_filter=GenExecutablePath.IsTheWholePathEvenBeyond260Characters

expected=$(to_windows "$copy")
seen=$(cat "$work/report.txt")
if [[ $seen != "$expected" ]]; then
  printf 'expected: %s\nseen:     %s\n' "$expected" "$seen"
  exit 1
fi
echo "The program sees its whole path of ${#expected} characters."
rm -rf "$work"
