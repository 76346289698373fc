#!/usr/bin/env bash
# Makes the Windows archive Tintarama-<version>-windows-x86_64.zip from a
# build: the statically linked Tintarama.exe (it needs nothing beside it) and
# Tintarama.com, its console companion for cmd and PowerShell, without their
# debugging information, a short README, and in licenses\ the notices of the
# libraries linked into the programs.
#
# Usage: package-windows.sh BUILD_DIR OUTPUT_DIR
# BUILD_DIR is the Windows build (cmake/mingw-w64-x86_64.cmake) holding
# Tintarama.exe and Tintarama.com with their link maps, Tintarama.map and
# Tintarama.com.map; the archive goes into OUTPUT_DIR, listed with its checksum
# in OUTPUT_DIR/SHA256SUMS. The same build gives the same bytes: the stripped
# program's PE time stamp and the entries' times are the last commit's.
set -euo pipefail

source "$(dirname -- "${BASH_SOURCE[0]}")/package-common.sh"
package_start package-windows.sh "zip x86_64-w64-mingw32-strip flock sha256sum dpkg-query" "$@"

programs=(Tintarama.exe Tintarama.com)
link_maps=("$build_dir/Tintarama.map" "$build_dir/Tintarama.com.map")
for at in 0 1; do
    [[ -f "$build_dir/${programs[at]}" ]] || fail "no program at $build_dir/${programs[at]}"
    [[ -f "${link_maps[at]}" ]] || fail "no link map of ${programs[at]} at ${link_maps[at]}"
done

archive=$output_dir/Tintarama-$version-windows-x86_64.zip
staging=$output_dir/staging-windows
rm -rf -- "$staging" "$archive"
mkdir -p -- "$staging"
# strip writes a new PE time stamp: SOURCE_DATE_EPOCH's (exported).
for program in "${programs[@]}"; do
    x86_64-w64-mingw32-strip --strip-all -o "$staging/$program" -- "$build_dir/$program"
done
# Windows line ends, so that every editor there shows the lines.
sed "s/@VERSION@/$version/g; s/\$/\r/" "$source_dir/res/windows/README.txt" >"$staging/README.txt"
# --------------------------------------------------------- licence texts --
# The libraries the linker took code from, outside this build: the archives
# whose members it pulled in and the start-up objects it loaded whole.
mapfile -t linked < <(
    awk '/^Archive member included/ { members = 1; next }
         /^(Discarded input sections|Memory Configuration)/ { members = 0 }
         members && /^\// { sub(/\(.*/, ""); print }
         /^LOAD \/.*\.o$/ { print $2 }' "${link_maps[@]}" | xargs -r readlink -f -- | LC_ALL=C sort -u)
((${#linked[@]} > 0)) || fail "no system library in ${link_maps[*]}"
# The Debian package of each, and its source package, whose copyright file
# is the licence; one file per source package, named after it.
declare -A libraries_of=() packages_of=() package_of_source=()
for library in "${linked[@]}"; do
    package=$(dpkg-query -S -- "$library" 2>/dev/null | sed -n '1s/^\([^:,]*\).*/\1/p') || true
    [[ -n "$package" ]] || fail "no Debian package holds $library"
    source=$(dpkg-query -W -f='${source:Package}' "$package")
    package_of_source[$source]=$package
    packages_of[$source]+=" $package"
    libraries_of[$source]+=" ${library##*/}"
done
sorted_words() { printf '%s\n' "$@" | LC_ALL=C sort -u | paste -s -d ' '; }
mkdir -p -- "$staging/licenses"
licence_files=()
for source in $(printf '%s\n' "${!package_of_source[@]}" | LC_ALL=C sort); do
    package=${package_of_source[$source]}
    copyright=$(readlink -f -- "/usr/share/doc/$package/copyright")
    [[ -f "$copyright" ]] || fail "no copyright file for $package"
    sed 's/$/\r/' "$copyright" >"$staging/licenses/$source.txt"
    licence_files+=("licenses/$source.txt")
    grep -qF "licenses\\$source.txt" "$source_dir/res/windows/README.txt" ||
        fail "res/windows/README.txt does not name licenses\\$source.txt"
done
{
    echo "Tintarama.exe and Tintarama.com hold code from these libraries, each built"
    echo "by a Debian 12 package (sources: https://snapshot.debian.org/). The licence"
    echo "of each is in the file named after its source package."
    for source in $(printf '%s\n' "${!package_of_source[@]}" | LC_ALL=C sort); do
        echo
        dpkg-query -W -f='${source:Package} ${source:Version}, licence in '"$source.txt"':\n' "${package_of_source[$source]}"
        echo "  packages: $(sorted_words ${packages_of[$source]})"
        echo "  libraries: $(sorted_words ${libraries_of[$source]})"
    done
} | sed 's/$/\r/' >"$staging/licenses/SOURCES.txt"
licence_files+=(licenses/SOURCES.txt)
licence_files=($(printf '%s\n' "${licence_files[@]}" | LC_ALL=C sort))

# ---------------------------------------------------------------- the zip --
# zip stores local times and the modes as found: UTC, the commit's date, and
# ordinary modes; -X leaves out this machine's owners and extra times.
entries=("${programs[@]}" README.txt "${licence_files[@]}")
(cd -- "$staging" && chmod 644 -- "${entries[@]}" && touch -d "@$SOURCE_DATE_EPOCH" -- "${entries[@]}" &&
    TZ=UTC zip -q -X -D -9 "$archive.tmp" "${entries[@]}")
mv -f -- "$archive.tmp" "$archive"
rm -rf -- "$staging"
write_checksums
echo "$archive"
