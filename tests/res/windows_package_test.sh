#!/usr/bin/env bash
# make package-windows: the zip holds exactly Tintarama.exe, Tintarama.com,
# README.txt and the licences of the libraries linked into the programs; the
# window program stays one and the companion is a console program; the packed program,
# stripped of its debugging information, still carries every resource; the
# README names the version and each licence file, and every text has Windows
# line ends.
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
licences="licenses/SOURCES.txt licenses/gcc-mingw-w64.txt licenses/mingw-w64.txt"
[[ "$entries" == "README.txt Tintarama.com Tintarama.exe $licences " ]] || fail "archive holds: $entries"
echo "ok: the archive holds README.txt, Tintarama.com, Tintarama.exe and $licences"

/usr/bin/python3 -m zipfile -e "$archive" "$work/unpacked"
/usr/bin/python3 "$resource_test" "$work/unpacked/Tintarama.exe" "$icon" "$form" >"$work/resources.log" 2>&1 ||
    { cat "$work/resources.log" >&2; fail "the packed program's resources"; }
echo "ok: the packed program carries its resources and imports only system DLLs"
(($(stat -c %s "$work/unpacked/Tintarama.exe") < $(stat -c %s "$build_dir/Tintarama.exe"))) ||
    fail "the packed program is not smaller than the built one"
# A double-click on the window program opens no console; cmd and PowerShell
# wait for the console program and show what it writes.
subsystem() { x86_64-w64-mingw32-objdump -p "$1" | sed -n 's/^Subsystem[[:space:]]*[0-9a-f]*[[:space:]]*//p'; }
[[ "$(subsystem "$work/unpacked/Tintarama.exe")" == "(Windows GUI)" ]] ||
    fail "Tintarama.exe's subsystem: $(subsystem "$work/unpacked/Tintarama.exe")"
[[ "$(subsystem "$work/unpacked/Tintarama.com")" == "(Windows CUI)" ]] ||
    fail "Tintarama.com's subsystem: $(subsystem "$work/unpacked/Tintarama.com")"
echo "ok: Tintarama.exe is a window program, Tintarama.com a console program"

readme=$work/unpacked/README.txt
head -n 1 "$readme" | grep -q '^Tintarama 1\.0\.0 for Windows' || fail "README's first line: $(head -n 1 "$readme")"
for text in README.txt $licences; do
    lines=$(wc -l <"$work/unpacked/$text")
    crlf=$(grep -c $'\r$' "$work/unpacked/$text" || true)
    ((lines > 0 && lines == crlf)) || fail "$text has $crlf of $lines lines ended by CR LF"
done
for licence in $licences; do
    grep -qF "${licence//\//\\}" "$readme" || fail "README does not name ${licence//\//\\}"
done
echo "ok: README names the version and each licence file, every line of every text ends with CR LF"

# The notice each library's licence asks to travel with binaries, the
# library by name, and the package versions that built them.
while IFS='|' read -r text needle; do
    grep -qF -- "$needle" "$work/unpacked/$text" || fail "$text lacks: $needle"
done <<'NOTICES'
licenses/mingw-w64.txt|Copyright: 2009-2016 the mingw-w64 project
licenses/mingw-w64.txt|2. Redistributions in binary form must reproduce the accompanying
licenses/mingw-w64.txt|Files: mingw-w64-libraries/winpthreads/*
licenses/gcc-mingw-w64.txt|GCC RUNTIME LIBRARY EXCEPTION
licenses/gcc-mingw-w64.txt|GNU General Public License (v3 or later) with version 3.1 of the GCC
licenses/SOURCES.txt|libraries: crtbegin.o crtend.o libgcc.a libgcc_eh.a libssp.a libstdc++.a
licenses/SOURCES.txt|libmingwex.a libmsvcrt.a libpthread.a
NOTICES
for package in mingw-w64-x86-64-dev gcc-mingw-w64-x86-64-posix; do
    built_by=$(dpkg-query -W -f='${source:Package} ${source:Version}' "$package")
    grep -qF "$built_by, licence in ${built_by%% *}.txt" "$work/unpacked/licenses/SOURCES.txt" ||
        fail "SOURCES.txt does not give $built_by"
done
echo "ok: the licences of mingw-w64 (winpthreads included) and of GCC's runtime, with its exception, and their versions"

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
expected=$(for entry in Tintarama.exe Tintarama.com README.txt $licences; do echo "$entry 0o100644 $date"; done)
[[ "$entry_facts" == "$expected" ]] || fail "zip entries: $entry_facts (expected: $expected)"
for program in Tintarama.exe Tintarama.com; do
    pe_stamp=$(/usr/bin/python3 -c 'import pefile, sys; print(pefile.PE(sys.argv[1], fast_load=True).FILE_HEADER.TimeDateStamp)' \
        "$work/unpacked/$program")
    [[ "$pe_stamp" == "$stamp" ]] || fail "$program's PE time stamp $pe_stamp, expected $stamp"
done
echo "ok: entries and the programs' PE time stamps dated $date, the last commit's date"

sleep 2
again=$(umask 077 && bash "$here/../../scripts/package-windows.sh" "$build_dir" "$work/again")
cmp -- "$archive" "$again" || fail "packed again, the zip differs"
cmp -- "$work/out/SHA256SUMS" "$work/again/SHA256SUMS" || fail "packed again, SHA256SUMS differs"
echo "ok: packed again two seconds later under umask 077, the same bytes"
