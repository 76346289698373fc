#!/usr/bin/env bash
# What a screen reader reads, through the AT-SPI bus as one would: the window
# is a frame named by its caption; the count field reads as a text field named
# by its label "Generate Bitmaps:" and holding its count; the button as
# "Generate"; the bar as "Progress" with its value, which is 100 after a run;
# and an error box as an alert captioned "Tintarama" holding its message.
# Runs on a private session bus; the program is told to expose itself as a
# desktop with a screen reader would (QT_LINUX_ACCESSIBILITY_ALWAYS_ON).
# Usage: accessibility.sh PROGRAM SCREEN_TOOL
if [[ -z "${TINTARAMA_E2E_PRIVATE_BUS:-}" ]]; then
    TINTARAMA_E2E_PRIVATE_BUS=1 exec dbus-run-session -- bash "$0" "$@"
fi
source "$(dirname "$0")/lib.sh"
program=$1
tree_tool="$(cd "$(dirname "$0")" && pwd)/atspi_tree.py"

e2e_require_tools /usr/bin/python3
tree() { /usr/bin/python3 "$tree_tool" "${E2E_APP_PID:-0}" 2>>"$E2E_TMP/atspi.log"; }
tree_has() { grep -qxF -- "$1" <<<"$(tree)"; }

# expect_lines DESCRIPTION LINE...: each LINE shows up in the tree, in time.
expect_lines()
{
    local what=$1 line
    shift
    for line in "$@"; do
        local deadline=$((SECONDS + 30))
        until tree_has "$line"; do
            if ((SECONDS >= deadline)); then
                e2e_log "---- accessible tree ----"
                tree >&2 || true
                e2e_dump_file "$E2E_TMP/atspi.log" "atspi_tree.py stderr"
                e2e_fail "$what: no line '$line'"
            fi
            sleep 0.2
        done
    done
    e2e_log "ok: $what"
}

e2e_start_desktop
# Brings up the accessibility bus, as a desktop does before any program starts.
tree >/dev/null || e2e_fail "no accessibility bus: $(tail -n 5 "$E2E_TMP/atspi.log")"

e2e_install_program "$program"
e2e_start_program QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
E2E_MAIN_WINDOW=$(e2e_wait_window "$E2E_MAIN_TITLE_PATTERN" 90)
e2e_wait_until 30 "the window manager to frame the window" e2e_frame_known "$E2E_MAIN_WINDOW"
e2e_activate "$E2E_MAIN_WINDOW"

expect_lines "the window and its four controls as a screen reader reads them" \
    '  frame "tintarama.example - Tintarama"' \
    '    label "Generate Bitmaps:"' \
    '    text "Generate Bitmaps:" text="200" labelled-by="Generate Bitmaps:"' \
    '    push button "Generate"' \
    '    progress bar "Progress" value=0'
e2e_expect_eq "objects of the window" 5 "$(tree | grep -c '^  \(  \)\?[a-z]')"

e2e_start_run 5
folder=$(e2e_new_folder)
e2e_wait_until 120 "$folder to hold 0.bmp..5.bmp" e2e_folder_reached "$folder" 5
expect_lines "the bar's value after the run" \
    '    text "Generate Bitmaps:" text="5" labelled-by="Generate Bitmaps:"' \
    '    progress bar "Progress" value=100'

# The click left the focus on Generate; Tab goes to the count field and selects it.
e2e_activate "$E2E_MAIN_WINDOW"
e2e_key Tab
e2e_type abc
e2e_click_generate
box=$(e2e_wait_window '^Tintarama$' 60)
expect_lines "the error box as a screen reader reads it" \
    '  alert "Tintarama"' \
    "    label \"''abc'' is not a valid integer value.\"" \
    '      push button "OK"'

e2e_close_box_then_program "$box"
