#!/usr/bin/env bash
# Makes the Windows archive Tintarama-<version>-windows-x86_64.zip from a
# build: the one statically linked Tintarama.exe (it needs nothing beside it),
# without its debugging information, and a short README.
#
# Usage: package-windows.sh BUILD_DIR OUTPUT_DIR
# BUILD_DIR is the Windows build (cmake/mingw-w64-x86_64.cmake) holding
# Tintarama.exe; the archive goes into OUTPUT_DIR.
set -euo pipefail

if (($# != 2)); then
    echo "usage: package-windows.sh BUILD_DIR OUTPUT_DIR" >&2
    exit 2
fi
source_dir=$(cd -- "$(dirname -- "${BASH_SOURCE[0]}")/.." && pwd)
build_dir=$(cd -- "$1" && pwd)
mkdir -p -- "$2"
output_dir=$(cd -- "$2" && pwd)

fail()
{
    echo "package-windows.sh: $*" >&2
    exit 1
}

for tool in zip x86_64-w64-mingw32-strip; do
    command -v "$tool" >/dev/null || fail "missing tool: $tool (run scripts/install-deps.sh)"
done

program=$build_dir/Tintarama.exe
[[ -f "$program" ]] || fail "no program at $program"
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=\([0-9]*\.[0-9]*\.[0-9]*\).*/\1/p' "$build_dir/CMakeCache.txt")
[[ -n "$version" ]] || fail "no project version in $build_dir/CMakeCache.txt"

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
