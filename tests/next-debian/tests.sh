# shellcheck shell=bash disable=SC2154 # the names are inside.sh's
# The tests that the next-Debian pass runs in the Debian 13 root, one a line:
#   archive_test NAME TIMEOUT SCRIPT ARGS...   a test of the Linux archive
#   wine_test NAME TIMEOUT SCRIPT ARGS...      a test of Tintarama.exe under
#                                              the root's wine, in a copy of a
#                                              wine prefix of the root's own
# SCRIPT is below tests/; TIMEOUT in seconds, as its CMake test has it. ARGS
# may name $archive (the Linux archive), $screen_tool (the end-to-end tests'
# screen tool), $kit (the Windows test kit), $exe (Tintarama.exe),
# $noform_exe (the one built without its form), $box_probe and $window_probe
# (the wine helpers). Sourced by inside.sh, which starts them in this order, a
# few at a time: the longest first.

archive_test package.desktop_colours 300 package/desktop_colours.sh "$archive" "$screen_tool"
archive_test package.unpacked 300 package/unpacked.sh "$archive"
archive_test package.libraries 300 package/libraries.sh "$archive"

wine_test kit.run_tests 900 kit/run_kit.sh "$kit"
wine_test e2e.wine.nested_run 900 e2e/nested.sh "$exe" "$box_probe"
wine_test e2e.wine.close_during_run 600 e2e/close_during_run.sh "$exe" "$box_probe" 2000
wine_test e2e.wine.close_then_generate 600 e2e/close_during_run.sh "$exe" "$box_probe" 500 then-generate
wine_test e2e.wine.edit_during_run 300 e2e/edit_during_run.sh "$exe" "$box_probe"
wine_test e2e.wine.generate 300 e2e/generate.sh "$exe" "$box_probe"
wine_test e2e.wine.bad_count 300 e2e/bad_count.sh "$exe" "$box_probe"
wine_test e2e.wine.window_taskbar_bottom 300 e2e/window.sh "$exe" "$box_probe" bottom "$window_probe"
wine_test e2e.wine.window_taskbar_top 300 e2e/window.sh "$exe" "$box_probe" top "$window_probe"
wine_test e2e.wine.startup_failure 300 e2e/noform.sh "$noform_exe" "$box_probe"
wine_test e2e.wine.accessible_names 300 e2e/wine/accessible.sh "$exe" "$box_probe" "$window_probe"
# The client area at 96, 120 and 144 dpi, where wine 10 tells the program,
# which declares no awareness of the resolution, 96 dpi, and shows its
# window as it is or enlarged (dpi.sh tells which the wine in use does).
wine_test e2e.wine.layout_96dpi 300 e2e/wine/dpi.sh "$exe" "$box_probe" "$window_probe" 96
wine_test e2e.wine.layout_120dpi 300 e2e/wine/dpi.sh "$exe" "$box_probe" "$window_probe" 120 309x140
wine_test e2e.wine.layout_144dpi 300 e2e/wine/dpi.sh "$exe" "$box_probe" "$window_probe" 144 381x173
