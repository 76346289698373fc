# shellcheck shell=bash disable=SC2154 # the names are inside.sh's
# The tests that the next-Debian pass runs on its desktops, one a line (the
# end-to-end scenarios under wine read from tests/e2e/scenarios.txt), each
# on the desktops of desktops.txt that name its kind:
#   archive_test NAME TIMEOUT SCRIPT ARGS...   a test of the Linux archive
#   wine_test NAME TIMEOUT SCRIPT ARGS...      a test of Tintarama.exe under
#                                              the root's wine, in a copy of a
#                                              wine prefix of the root's own
#   too_old_test NAME TIMEOUT SCRIPT ARGS...   a test of the Linux archive on
#                                              a system older than it needs
# SCRIPT is below tests/; TIMEOUT in seconds, as its CMake test has it. ARGS
# may name $archive (the Linux archive), $screen_tool (the end-to-end tests'
# screen tool), $kit (the Windows test kit), $exe (Tintarama.exe),
# $command_exe (Tintarama.com beside it),
# $noform_exe (the one built without its form), $box_probe and $window_probe
# (the wine helpers). Sourced by inside.sh, which starts them in this order, a
# few at a time: the longest first.

archive_test package.desktop_colours 300 package/desktop_colours.sh "$archive" "$screen_tool"
archive_test package.unpacked 300 package/unpacked.sh "$archive"
archive_test package.libraries 300 package/libraries.sh "$archive"

too_old_test package.too_old 120 package/too_old.sh "$archive"

wine_test kit.run_tests 900 kit/run_kit.sh "$kit"
# The end-to-end scenarios under wine, as tests/e2e/scenarios.txt has them
# (with the CMake tests' timeouts), the longest first. The layouts at 96, 120
# and 144 dpi see wine 10 tell the program, which declares no awareness of
# the resolution, 96 dpi, and show its window as it is or enlarged (dpi.sh
# tells which the wine in use does).
wine_scenarios() {
    local name timeout script program rest
    local -a args
    while read -r name _ timeout script program rest; do
        case $program in
        Tintarama) program=$exe ;;
        Tintarama-noform) program=$noform_exe ;;
        Tintarama-command) program=$command_exe ;;
        esac
        read -r -a args <<<"$rest"
        args=("${args[@]/#@window_probe/$window_probe}")
        wine_test "e2e.wine.$name" "$timeout" "e2e/$script" "$program" "$box_probe" "${args[@]}"
    done < <(awk '!/^#/ && NF && $3 != "-"' "$tests/e2e/scenarios.txt" | sort -s -k3,3nr)
}
wine_scenarios
