#!/usr/bin/env bash
# make package-windows: the zip holds exactly Tintarama.exe and README.txt;
# the packed program, stripped of its debugging information, still carries
# every resource, and the README names the version and has Windows line ends.
# Usage: windows_package_test.sh BUILD_DIR RESOURCE_TEST ICON UNIT1_UI
set -euo pipefail
build_dir=$1
resource_test=$2
icon=$3
form=$4
here=$(dirname "$0")
work=$(mktemp -d "${TMPDIR:-/tmp}/tintarama-package.XXXXXX")
trap 'rm -rf "$work"' EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

archive=$(bash "$here/../../scripts/package-windows.sh" "$build_dir" "$work/out")
[[ "$(basename "$archive")" == Tintarama-1.0.0-windows-x86_64.zip ]] || fail "archive named $(basename "$archive")"
entries=$(/usr/bin/python3 -c 'import sys, zipfile; print(*sorted(zipfile.ZipFile(sys.argv[1]).namelist()), sep="\n")' "$archive" | tr '\n' ' ')
[[ "$entries" == "README.txt Tintarama.exe " ]] || fail "archive holds: $entries"
echo "ok: the archive holds README.txt and Tintarama.exe"

/usr/bin/python3 -m zipfile -e "$archive" "$work/unpacked"
/usr/bin/python3 "$resource_test" "$work/unpacked/Tintarama.exe" "$icon" "$form" >"$work/resources.log" 2>&1 ||
    { cat "$work/resources.log" >&2; fail "the packed program's resources"; }
echo "ok: the packed program carries its resources and imports only system DLLs"
(($(stat -c %s "$work/unpacked/Tintarama.exe") < $(stat -c %s "$build_dir/Tintarama.exe"))) ||
    fail "the packed program is not smaller than the built one"

readme=$work/unpacked/README.txt
head -n 1 "$readme" | grep -q '^Tintarama 1\.0\.0 for Windows' || fail "README's first line: $(head -n 1 "$readme")"
lines=$(wc -l <"$readme")
crlf=$(grep -c $'\r$' "$readme" || true)
((lines > 0 && lines == crlf)) || fail "README has $crlf of $lines lines ended by CR LF"
echo "ok: README names the version, every line ends with CR LF"
