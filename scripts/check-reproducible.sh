#!/usr/bin/env bash
# Checks that the release archives rebuild bit for bit: runs `make package`
# in two fresh clones of the last commit, at two different paths, one after
# the other (so at different times) and under different umasks, and compares
# the archives, their list of contents and SHA256SUMS byte for byte. On a
# difference it names the files inside that differ and keeps both clones.
# Uncommitted changes are not part of the check.
#
# Usage: check-reproducible.sh   (JOBS=N for the builds; TMPDIR for the clones)
set -euo pipefail

source_dir=$(cd -- "$(dirname -- "${BASH_SOURCE[0]}")/.." && pwd)
jobs=${JOBS:-$(nproc)}
work=$(mktemp -d "${TMPDIR:-/tmp}/tintarama-reproducible.XXXXXX")
commit=$(git -C "$source_dir" rev-parse HEAD)
started=$SECONDS

fail()
{
    echo "check-reproducible.sh: $*" >&2
    echo "check-reproducible.sh: both clones kept in $work" >&2
    exit 1
}

[[ -z "$(git -C "$source_dir" status --porcelain --untracked-files=no)" ]] ||
    echo "check-reproducible.sh: note: uncommitted changes are not checked, only $commit"

# zip_entries ZIP: name, date, mode and checksum of each entry.
zip_entries()
{
    /usr/bin/python3 -c 'import sys, zipfile
for entry in zipfile.ZipFile(sys.argv[1]).infolist():
    print(entry.filename, entry.date_time, oct(entry.external_attr >> 16), hex(entry.CRC))' "$1"
}

# build NAME CLONE UMASK
build()
{
    local name=$1 clone=$2 mask=$3
    echo "check-reproducible.sh: $name build in $clone (umask $mask)"
    mkdir -p -- "$(dirname -- "$clone")"
    git clone --quiet --no-hardlinks -- "$source_dir" "$clone"
    git -C "$clone" checkout --quiet --detach "$commit"
    (cd -- "$clone" && umask "$mask" && make package JOBS="$jobs") >"$work/$name.log" 2>&1 ||
        { tail -n 30 -- "$work/$name.log" >&2; fail "make package failed in $clone (log: $work/$name.log)"; }
}

build first "$work/first" 022
build second "$work/elsewhere/at/another/depth/second" 077

first=$work/first/build-package
second=$work/elsewhere/at/another/depth/second/build-package
(cd -- "$first" && sha256sum --check --strict --quiet SHA256SUMS) || fail "SHA256SUMS of the first build"
mapfile -t files < <(cut -d ' ' -f 3- "$first/SHA256SUMS")
((${#files[@]} == 3)) || fail "SHA256SUMS lists ${#files[@]} files, not the two archives and the list: ${files[*]}"

different=()
for file in SHA256SUMS "${files[@]}"; do
    cmp --quiet -- "$first/$file" "$second/$file" || different+=("$file")
done
if ((${#different[@]} > 0)); then
    for file in "${different[@]}"; do
        echo "differs: $file" >&2
        case $file in
        *.tar.gz)
            mkdir -p -- "$work/unpacked/first" "$work/unpacked/second"
            tar -C "$work/unpacked/first" -xzf "$first/$file"
            tar -C "$work/unpacked/second" -xzf "$second/$file"
            diff <(tar -tvzf "$first/$file") <(tar -tvzf "$second/$file") >&2 || true
            diff -r --brief -- "$work/unpacked/first" "$work/unpacked/second" >&2 || true
            ;;
        *.zip)
            diff <(zip_entries "$first/$file") <(zip_entries "$second/$file") >&2 || true
            ;;
        esac
    done
    fail "the two builds differ"
fi
echo "check-reproducible.sh: the same bytes from both builds:"
cat -- "$first/SHA256SUMS"
echo "check-reproducible.sh: two builds and the comparison took $((SECONDS - started)) s"
rm -rf -- "$work"
