# Shared by the end-to-end scripts: a private X server with icewm, the program
# copied into a fresh folder and started from there, window facts read with
# xwininfo/xprop/xdotool, bounded polling, and teardown of everything on exit.
# Source it with: source "$(dirname "$0")/lib.sh"
# It sources the files of lib/ (checks and teardown, the desktop, the
# program, window facts, timing-free checks).
set -euo pipefail

readonly E2E_SCREEN_WIDTH=1280
readonly E2E_SCREEN_HEIGHT=800
readonly E2E_MAIN_TITLE_PATTERN=' - Tintarama$'

E2E_NAME=${E2E_NAME:-$(basename "$0" .sh)}

e2e_read_table()
{
    # e2e_read_table HEADER NAME VARIABLE...: sets each VARIABLE to the next
    # number that the constant NAME of the C++ tests' HEADER (below tests/) is
    # initialised with, "NAME = N;" or "NAME{A, B};"; stops the script when it
    # cannot.
    local header name=$2 found
    header="$(dirname "${BASH_SOURCE[0]}")/../$1"
    shift 2
    found=$(sed -n -E "s/^inline constexpr [[:alnum:]_:]+ $name( = |\{)([0-9]+(, [0-9]+)*)\}?;$/\2/p" "$header" |
        tr -d ,) || true
    local -a numbers
    read -r -a numbers <<<"$found"
    if ((${#numbers[@]} != $#)); then
        printf '[%s] FAIL: no %s with %d number(s) in %s\n' "$E2E_NAME" "$name" $# "$header" >&2
        exit 1
    fi
    local variable at=0
    for variable; do
        printf -v "$variable" '%s' "${numbers[at++]}"
    done
}

# The window's client area and the size of a picture file, as the C++ tests
# have them.
e2e_read_table app/Form1Table.h kForm1ClientSize E2E_CLIENT_WIDTH E2E_CLIENT_HEIGHT
e2e_read_table gen/PictureFile.h kPictureFileSize E2E_PICTURE_BYTES
readonly E2E_CLIENT_WIDTH E2E_CLIENT_HEIGHT E2E_PICTURE_BYTES

e2e_lib_dir="$(dirname "${BASH_SOURCE[0]}")/lib"
source "$e2e_lib_dir/checks.sh"
source "$e2e_lib_dir/desktop.sh"
source "$e2e_lib_dir/program.sh"
source "$e2e_lib_dir/window_facts.sh"
source "$e2e_lib_dir/run_order.sh"
unset e2e_lib_dir

# A Windows program (PROGRAM ending in .exe or .com) runs under wine: wine/lib.sh
# replaces what differs.
if [[ "${1:-}" == *.exe || "${1:-}" == *.com ]]; then
    source "$(dirname "${BASH_SOURCE[0]}")/wine/lib.sh"
fi
