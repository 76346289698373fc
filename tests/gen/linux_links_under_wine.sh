#!/usr/bin/env bash
# Links made on the Linux side, which wine follows as if they were the files
# they point to: plants a link to a file and one to nowhere in a folder of
# their own and has the Windows test program write pictures at their names,
# which it must refuse, leaving the file and the names as they were:
#   linux_links_under_wine.sh WORK_DIR PROGRAM [WINE-RUN...]
set -euo pipefail

work=$(realpath -m "$1")
program=$2
shift 2

rm -rf "$work"
mkdir -p "$work"
printf precious >"$work/victim"
ln -s "$work/victim" "$work/to-victim"
ln -s "$work/nowhere" "$work/to-nowhere"

# Drive Z: is the Linux root in wine.
TINTARAMA_TEST_LINUX_LINKS="Z:${work//\//\\}" \
  "$@" "$program" --gtest_filter=GenPictureFileErrors.LinksTheSystemBelowMadeAreRefused

[[ $(cat "$work/victim") == precious ]] || { echo "the linked file changed"; exit 1; }
[[ ! -e "$work/nowhere" ]] || { echo "a file was made where a link pointed"; exit 1; }
[[ -L "$work/to-victim" && -L "$work/to-nowhere" ]] || { echo "a link was replaced"; exit 1; }
echo "Both links refused; the file they lead to is unchanged."
rm -rf "$work"
