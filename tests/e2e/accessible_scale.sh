#!/usr/bin/env bash
# Where a magnifier, a screen reader's mouse review or a click at a control's
# centre finds the window and its controls on a scaled desktop: the AT-SPI
# bus gives the window's client area as the X server has it, and each
# control where it is drawn (atspi_places.py); the control at each centre is
# that one, in screen and in window coordinates, and so is each character of
# the field; and the same of an error box.
#   xft DPI       the desktop's Xft.dpi, which Qt scales by DPI / 96
#   qt FACTOR     Qt scaling by QT_SCALE_FACTOR
#   unscaled DPI  Xft.dpi with Qt's scaling off: the program lays itself out
#                 for the text at DPI, its own units the screen's
# With gtk3, through Qt's GTK 3 platform theme, as on GNOME.
# Runs on a private session bus, with its own X server.
# Usage: accessible_scale.sh PROGRAM SCREEN_TOOL xft|qt|unscaled VALUE [gtk3]
if [[ -z "${TINTARAMA_E2E_PRIVATE_BUS:-}" ]]; then
    TINTARAMA_E2E_PRIVATE_BUS=1 exec dbus-run-session -- bash "$0" "$@"
fi
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/screen.sh"
program=$1 kind=$3 value=$4 theme=${5:-}
here=$(cd "$(dirname "$0")" && pwd)
e2e_require_tools /usr/bin/python3

settings=(QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1)
case $kind in
    xft) scale=$(awk -v dpi="$value" 'BEGIN { print dpi / 96 }') ;;
    qt) scale=$value; settings+=("QT_SCALE_FACTOR=$value") ;;
    unscaled) scale=; settings+=(QT_ENABLE_HIGHDPI_SCALING=0) ;;
    *) e2e_fail "no scale of the kind '$kind'" ;;
esac
[[ $theme != gtk3 ]] || settings+=(QT_QPA_PLATFORMTHEME=gtk3)

# The screen tool grabs in the server's pixels, whatever the desktop's scale.
tool=$E2E_TMP/screen-tool
printf '#!/bin/sh\nQT_ENABLE_HIGHDPI_SCALING=0 exec "%s" "$@"\n' "$2" >"$tool"
chmod +x "$tool"

e2e_start_desktop
[[ $kind == qt ]] || e2e_set_xft_dpi "$value"
tree() { /usr/bin/python3 "$here/atspi_tree.py" "${E2E_APP_PID:-0}" 2>>"$E2E_TMP/atspi.log"; }
tree >/dev/null || e2e_fail "no accessibility bus: $(tail -n 5 "$E2E_TMP/atspi.log")"

e2e_install_program "$program"
e2e_start_program "${settings[@]}"
E2E_MAIN_WINDOW=$(e2e_wait_window "$E2E_MAIN_TITLE_PATTERN" 90)
e2e_wait_until 30 "the window manager to frame the window" e2e_frame_known "$E2E_MAIN_WINDOW"
e2e_activate "$E2E_MAIN_WINDOW"
window_on_bus() { grep -q '^  frame ' <<<"$(tree)"; }
e2e_wait_until 30 "the window on the accessibility bus" window_on_bus
if [[ $theme == gtk3 ]]; then
    grep -q '/libqgtk3\.so' "/proc/$E2E_APP_PID/maps" || e2e_fail "Qt's GTK 3 platform theme is not loaded"
fi

read -r x y width height <<<"$(e2e_client_geometry "$E2E_MAIN_WINDOW")"
if [[ -n $scale ]]; then
    e2e_expect_eq "the client area's width at $kind $value" \
        "$(awk -v w="$E2E_CLIENT_WIDTH" -v s="$scale" 'BEGIN { print w * s }')" "$width"
else
    e2e_read_table app/Form1Table.h "kForm1ClientSizeAt${value}Dpi" own_width own_height
    e2e_expect_eq "the client area laid out for $value dpi" "$own_width $own_height" "$width $height"
fi
# places WHAT X Y W H [ARGS...]: atspi_places.py on the picture of that client area.
places()
{
    local what=$1 x=$2 y=$3 width=$4 height=$5
    shift 5
    e2e_grab_settled "$tool" "$E2E_TMP/client.png" "$x" "$y" "$width" "$height"
    "$tool" grey "$E2E_TMP/client.png" 0 0 "$width" "$height" >"$E2E_TMP/client.grey"
    /usr/bin/python3 "$here/atspi_places.py" "$@" >"$E2E_TMP/places.out" 2>>"$E2E_TMP/atspi.log" || {
        cat "$E2E_TMP/places.out" >&2
        e2e_dump_file "$E2E_TMP/atspi.log" "atspi_places.py stderr"
        e2e_fail "the bus does not place $what where it is drawn at $kind $value${theme:+ ($theme)}"
    }
    while read -r line; do e2e_log "$line"; done <"$E2E_TMP/places.out"
}
places "the window's controls" "$x" "$y" "$width" "$height" \
    "$E2E_APP_PID" "$x" "$y" "$width" "$height" "$E2E_TMP/client.grey" "$here/../app/Form1Table.h" $scale

# The error box, from the keyboard: letters for a count, then Generate.
e2e_type abc
e2e_key Tab
e2e_key space
box=$(e2e_wait_window '^Tintarama$' 60)
e2e_wait_until 30 "the window manager to frame the box" e2e_frame_known "$box"
box_on_bus() { grep -q '^  alert ' <<<"$(tree)"; }
e2e_wait_until 30 "the box on the accessibility bus" box_on_bus
read -r x y width height <<<"$(e2e_client_geometry "$box")"
places "the box and its parts" "$x" "$y" "$width" "$height" \
    --box "$E2E_APP_PID" "$x" "$y" "$width" "$height" "$E2E_TMP/client.grey"

e2e_close_box_then_program "$box"
