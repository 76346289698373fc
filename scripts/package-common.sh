# The start and end both archive scripts share (sourced). package_start
# checks the arguments and the tools, and sets source_dir, build_dir,
# output_dir, version and the archives' date, SOURCE_DATE_EPOCH (exported:
# binutils dates the Windows program by it); write_checksums lists the
# archives of this version in OUTPUT_DIR/SHA256SUMS.

fail()
{
    echo "$package_script: $*" >&2
    exit 1
}

# package_start SCRIPT_NAME "TOOL..." ARGUMENT...: the script's arguments are
# BUILD_DIR OUTPUT_DIR.
package_start()
{
    package_script=$1
    local tools=$2
    shift 2
    if (($# != 2)); then
        echo "usage: $package_script BUILD_DIR OUTPUT_DIR" >&2
        exit 2
    fi
    source_dir=$(cd -- "$(dirname -- "${BASH_SOURCE[0]}")/.." && pwd)
    build_dir=$(cd -- "$1" && pwd)
    mkdir -p -- "$2"
    output_dir=$(cd -- "$2" && pwd)
    local tool
    for tool in $tools; do
        command -v "$tool" >/dev/null || fail "missing tool: $tool (run scripts/install-deps.sh)"
    done
    version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=\([0-9]*\.[0-9]*\.[0-9]*\).*/\1/p' "$build_dir/CMakeCache.txt")
    [[ -n "$version" ]] || fail "no project version in $build_dir/CMakeCache.txt"
    SOURCE_DATE_EPOCH=$(bash "$source_dir/scripts/source-date-epoch.sh" "$source_dir") ||
        fail "no date for the archives"
    export SOURCE_DATE_EPOCH
}

# debian_packages_of FILE...: for each FILE, in order, a line with the name
# of the Debian package that holds it, or "-" where none does (a file built
# here). dpkg knows each file by the path its package installed, with or
# without the /usr of a merged /usr.
debian_packages_of()
{
    local -A package_of=()
    local -a queries=()
    local path real package
    for path; do
        real=$(readlink -f -- "$path")
        queries+=("$real" "${real#/usr}")
    done
    (($# > 0)) || return 0
    # Lines "package[:arch][, other]: path".
    while IFS=$'\t' read -r package path; do
        package=${package%%,*}
        package_of[$path]=${package%%:*}
    done < <(dpkg-query -S -- "${queries[@]}" 2>/dev/null | sed -n 's|^\([^ ][^/]*\): \(/.*\)$|\1\t\2|p' || true)
    for path; do
        real=$(readlink -f -- "$path")
        echo "${package_of[$real]:-${package_of[${real#/usr}]:--}}"
    done
}

# write_checksums: OUTPUT_DIR/SHA256SUMS for every archive of this version
# there and the Linux archive's list of contents, whichever script made them;
# checked with `sha256sum -c SHA256SUMS`. One script at a time writes it.
write_checksums()
{
    (
        cd -- "$output_dir"
        exec {lock}<.
        flock "$lock"
        shopt -s nullglob
        local files=(Tintarama-"$version"-*.tar.gz Tintarama-"$version"-*.contents.txt Tintarama-"$version"-*.zip)
        LC_ALL=C sha256sum -- "${files[@]}" | LC_ALL=C sort -k 2 >SHA256SUMS.tmp
        mv -f -- SHA256SUMS.tmp SHA256SUMS
    )
}
