#!/usr/bin/env bash
# The clause of the portable archive's rule that keeps pairs whole
# (scripts/package-linux.sh states it): a library whose Debian package
# requires another at an exact version (Depends: "name (= version)", as two
# libraries of one source that share internals do) is taken together with
# it, both from the system or both from the archive's lib/, never one from
# each. Nor may either sit in lib/optional/, which the program chooses from
# library by library at start, so that one could come from the system and
# the other from the archive.
# Reads lines "PLACE FILE" on standard input: PLACE is archive (lib/ and
# plugins/), optional (lib/optional/) or system (left to the system), FILE
# the file of this machine's Debian package that the archive copies or that
# stands for the system's. A file of no Debian package (one built here)
# stands in no pair. Prints each split pair and exits 1 if there is one.
# Usage: library-pairs.sh <LIST
set -euo pipefail

source "$(dirname -- "${BASH_SOURCE[0]}")/package-common.sh"

files=() places=()
while read -r place file; do
    [[ -n "$file" ]] || continue
    case $place in
    archive | optional | system) ;;
    *)
        echo "library-pairs.sh: unknown place '$place' for $file" >&2
        exit 2
        ;;
    esac
    files+=("$file") places+=("$place")
done

declare -A place_of=() # Debian package: the place its files take
mapfile -t packages < <(debian_packages_of "${files[@]}")
for at in "${!files[@]}"; do
    package=${packages[at]:--} place=${places[at]}
    [[ $package != - ]] || continue
    # A package whose files take two places is split within itself.
    if [[ -n "${place_of[$package]:-}" && ${place_of[$package]} != "$place" ]]; then
        place_of[$package]=mixed
    else
        place_of[$package]=$place
    fi
done

# The installed packages that provide each virtual one ("qt6-base-abi (= 6.4.2)").
declare -A providers=()
while read -r package provides; do
    while read -r virtual; do
        [[ -n "$virtual" ]] && providers[$virtual]+=" $package"
    done < <(tr ',' '\n' <<<"$provides" | sed 's/(.*//; s/^ *//; s/ *$//')
done < <(dpkg-query -W -f='${Package} ${Provides}\n' | awk 'NF > 1')

describe() {
    case $1 in
    archive) echo "from the archive's lib/" ;;
    optional) echo "chosen at start in lib/optional/" ;;
    system) echo "from the system" ;;
    mixed) echo "partly from the archive, partly from the system" ;;
    esac
}

splits=0
for package in "${!place_of[@]}"; do
    while read -r wanted version; do
        for target in "$wanted" ${providers[$wanted]:-}; do
            [[ -n "${place_of[$target]:-}" && $target != "$package" ]] || continue
            mine=${place_of[$package]} theirs=${place_of[$target]}
            if [[ $mine != "$theirs" || $mine == optional || $mine == mixed ]]; then
                echo "split pair: $package ($(describe "$mine")) requires $wanted (= $version)," \
                    "whose $target is $(describe "$theirs")"
                splits=$((splits + 1))
            fi
        done
    done < <(dpkg-query -W -f='${Depends}\n' "$package" | tr ',|' '\n\n' |
        sed -n 's/^ *\([^ :]*\)\(:[a-z0-9]*\)\{0,1\} *(= *\([^)]*\)) *$/\1 \3/p')
done
((splits == 0))
