#!/usr/bin/env bash
# Makes the Windows archive Tintarama-<version>-windows-x86_64.zip from a
# build: the one statically linked Tintarama.exe (it needs nothing beside it),
# without its debugging information, and a short README.
#
# Usage: package-windows.sh BUILD_DIR OUTPUT_DIR
# BUILD_DIR is the Windows build (cmake/mingw-w64-x86_64.cmake) holding
# Tintarama.exe; the archive goes into OUTPUT_DIR.
set -euo pipefail

source "$(dirname -- "${BASH_SOURCE[0]}")/package-common.sh"
package_start package-windows.sh "zip x86_64-w64-mingw32-strip" "$@"

program=$build_dir/Tintarama.exe
[[ -f "$program" ]] || fail "no program at $program"

archive=$output_dir/Tintarama-$version-windows-x86_64.zip
staging=$output_dir/staging-windows
rm -rf -- "$staging" "$archive"
mkdir -p -- "$staging"
x86_64-w64-mingw32-strip --strip-all -o "$staging/Tintarama.exe" -- "$program"
touch -r "$program" "$staging/Tintarama.exe"
# Windows line ends, so that every editor there shows the lines.
sed "s/@VERSION@/$version/g; s/\$/\r/" "$source_dir/res/windows/README.txt" >"$staging/README.txt"
touch -r "$program" "$staging/README.txt"
(cd -- "$staging" && zip -q -X -9 "$archive" Tintarama.exe README.txt)
rm -rf -- "$staging"
echo "$archive"
