#!/usr/bin/env bash
# Checks that the release archives rebuild bit for bit: a fresh clone of the
# last commit, at another path, later and under another umask, runs
# `make package`, and its archives, their list of contents and SHA256SUMS
# are compared byte for byte with those this tree made (build-package/, from
# `make package`, which the Makefile runs first). With uncommitted changes
# this tree's archives are not the commit's: then a second clone makes them
# (umask 022). On a difference it names the files inside that differ and
# keeps the clones.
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
    echo "check-reproducible.sh: the clones are kept in $work" >&2
    exit 1
}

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
    # As a user runs it: not with the flags and variables of a make that runs
    # this script (make test's would build the whole Windows tree first).
    (cd -- "$clone" && umask "$mask" && nice -n 19 env -u MAKEFLAGS -u MFLAGS -u MAKELEVEL \
        make package JOBS="$jobs") >"$work/$name.log" 2>&1 ||
        { tail -n 30 -- "$work/$name.log" >&2; fail "make package failed in $clone (log: $work/$name.log)"; }
}

if [[ -z "$(git -C "$source_dir" status --porcelain --untracked-files=no)" ]]; then
    first=$source_dir/build-package
    [[ -f "$first/SHA256SUMS" ]] || fail "no archives in $first: make package makes them"
    echo "check-reproducible.sh: comparing with this tree's archives in $first"
else
    echo "check-reproducible.sh: uncommitted changes: building $commit in a first clone"
    build first "$work/first" 022
    first=$work/first/build-package
fi
# Another umask than this tree's: 077, or 022 where that is this tree's.
other_umask=077
[[ $(umask) != 0077 ]] || other_umask=022
build second "$work/elsewhere/at/another/depth/second" "$other_umask"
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
echo "check-reproducible.sh: the clone's build and the comparison took $((SECONDS - started)) s"
rm -rf -- "$work"
