# The start both archive scripts share (sourced): checks the arguments and
# the tools, and sets source_dir, build_dir, output_dir and version.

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
}
