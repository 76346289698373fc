#!/usr/bin/env bash
# make package-windows: the zip holds exactly Tintarama.exe and README.txt;
# the packed program, stripped of its debugging information, still carries
# every resource, and the README names the version and has Windows line ends.
# SHA256SUMS beside the zip checks out. Packed again later, under another
# umask, the zip is the same to the byte: its entries and the program's PE
# time stamp carry the last commit's date, its modes are the ordinary ones.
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
stamp=$(bash "$here/../../scripts/source-date-epoch.sh")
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

(cd "$work/out" && sha256sum --check --strict SHA256SUMS) || fail "SHA256SUMS"
[[ "$(cut -d ' ' -f 3- "$work/out/SHA256SUMS")" == "$(basename "$archive")" ]] ||
    fail "SHA256SUMS lists: $(cut -d ' ' -f 3- "$work/out/SHA256SUMS" | tr '\n' ' ')"
echo "ok: SHA256SUMS lists the zip, and its checksum holds"

# name, mode, date (UTC; a zip entry rounds it up to an even second) of each entry
entry_facts=$(/usr/bin/python3 - "$archive" <<'PYTHON'
import sys, zipfile
for entry in zipfile.ZipFile(sys.argv[1]).infolist():
    print(entry.filename, oct(entry.external_attr >> 16), "%04d-%02d-%02d %02d:%02d:%02d" % entry.date_time)
PYTHON
)
date=$(TZ=UTC date -d "@$(((stamp + 1) / 2 * 2))" '+%Y-%m-%d %H:%M:%S')
expected="Tintarama.exe 0o100644 $date
README.txt 0o100644 $date"
[[ "$entry_facts" == "$expected" ]] || fail "zip entries: $entry_facts (expected: $expected)"
pe_stamp=$(/usr/bin/python3 -c 'import pefile, sys; print(pefile.PE(sys.argv[1], fast_load=True).FILE_HEADER.TimeDateStamp)' \
    "$work/unpacked/Tintarama.exe")
[[ "$pe_stamp" == "$stamp" ]] || fail "PE time stamp $pe_stamp, expected $stamp"
echo "ok: entries and PE time stamp dated $date, the last commit's date"

sleep 2
again=$(umask 077 && bash "$here/../../scripts/package-windows.sh" "$build_dir" "$work/again")
cmp -- "$archive" "$again" || fail "packed again, the zip differs"
cmp -- "$work/out/SHA256SUMS" "$work/again/SHA256SUMS" || fail "packed again, SHA256SUMS differs"
echo "ok: packed again two seconds later under umask 077, the same bytes"
