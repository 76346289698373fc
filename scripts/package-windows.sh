#!/usr/bin/env bash
# Makes the Windows archive Tintarama-<version>-windows-x86_64.zip from a
# build: the one statically linked Tintarama.exe (it needs nothing beside it),
# without its debugging information, and a short README.
#
# Usage: package-windows.sh BUILD_DIR OUTPUT_DIR
# BUILD_DIR is the Windows build (cmake/mingw-w64-x86_64.cmake) holding
# Tintarama.exe; the archive goes into OUTPUT_DIR, listed with its checksum
# in OUTPUT_DIR/SHA256SUMS. The same build gives the same bytes: the stripped
# program's PE time stamp and the entries' times are the last commit's.
set -euo pipefail

source "$(dirname -- "${BASH_SOURCE[0]}")/package-common.sh"
package_start package-windows.sh "zip x86_64-w64-mingw32-strip flock sha256sum" "$@"

program=$build_dir/Tintarama.exe
[[ -f "$program" ]] || fail "no program at $program"

archive=$output_dir/Tintarama-$version-windows-x86_64.zip
staging=$output_dir/staging-windows
rm -rf -- "$staging" "$archive"
mkdir -p -- "$staging"
# strip writes a new PE time stamp: SOURCE_DATE_EPOCH's (exported).
x86_64-w64-mingw32-strip --strip-all -o "$staging/Tintarama.exe" -- "$program"
# Windows line ends, so that every editor there shows the lines.
sed "s/@VERSION@/$version/g; s/\$/\r/" "$source_dir/res/windows/README.txt" >"$staging/README.txt"
# zip stores local times and the modes as found: UTC, the commit's date, and
# ordinary modes; -X leaves out this machine's owners and extra times.
chmod 644 -- "$staging/Tintarama.exe" "$staging/README.txt"
touch -d "@$SOURCE_DATE_EPOCH" -- "$staging/Tintarama.exe" "$staging/README.txt"
(cd -- "$staging" && TZ=UTC zip -q -X -9 "$archive.tmp" Tintarama.exe README.txt)
mv -f -- "$archive.tmp" "$archive"
rm -rf -- "$staging"
write_checksums
echo "$archive"
