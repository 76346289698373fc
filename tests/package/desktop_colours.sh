#!/usr/bin/env bash
# The archive's program in the colours of the desktop it runs on. It carries
# Qt's GTK 3 platform theme and leaves GTK and GLib to the system. Started
# from the unpacked folder as a GNOME session starts it, in Adwaita's dark
# and then its light style, it draws through the system's GTK 3; as KDE
# starts it, in the colours of a dark kdeglobals; and where the system has no
# GTK 3 (the theme plugin cannot load), quietly in Qt's own light palette.
# Each time the window's background and its label's text are of the
# desktop's shades, an error box (the count "abc") stands on a background of
# the window's shade, the label keeps the Tahoma and the place it was
# designed with, and the program says nothing on its standard error.
# Runs on a private session bus, as every desktop session has one.
# Usage: desktop_colours.sh ARCHIVE SCREEN_TOOL
if [[ -z "${TINTARAMA_E2E_PRIVATE_BUS:-}" ]]; then
    TINTARAMA_E2E_PRIVATE_BUS=1 exec dbus-run-session -- bash "$0" "$@"
fi
source "$(dirname "$0")/../e2e/lib.sh"
source "$(dirname "$0")/../e2e/screen.sh"
archive=$1
tool=$2

# Grey levels (0 to 255): a dark background is at most 100 and the text on
# it at least 170; a light background at least 190 and the text on it at
# most 90. (Adwaita's dark style draws the window at 50 with text up to 239;
# its light style, like Qt's own palette, at 239 with text down to 1; the
# dark kdeglobals below the window at 53 and a box at 34.)
readonly DARK_BACKGROUND_AT_MOST=100 LIGHT_TEXT_AT_LEAST=170
readonly LIGHT_BACKGROUND_AT_LEAST=190 DARK_TEXT_AT_MOST=90

e2e_require_tools readelf patchelf
tar -C "$E2E_TMP" -xzf "$archive"
folders=("$E2E_TMP"/Tintarama-*/)
unpacked=${folders[0]%/}
plugin=$unpacked/plugins/platformthemes/libqgtk3.so

# ------------------------------------------------------- what the archive holds --
# GTK's libraries and GLib, of which a process holds one copy, the system's.
gtk_and_glib='^lib(gtk-3|gdk-3|gdk_pixbuf-2\.0|pango[a-z0-9]*-1\.0|cairo|cairo-gobject|atk-1\.0|atk-bridge-2\.0|'
gtk_and_glib+='epoxy|glib-2\.0|gobject-2\.0|gio-2\.0|gmodule-2\.0|gthread-2\.0)\.so'
e2e_check "the GTK 3 platform theme is in plugins/platformthemes/" test -f "$plugin"
e2e_check "it finds Qt in lib/" grep -qF "Library runpath: [\$ORIGIN/../../lib]" <<<"$(readelf -d "$plugin")"
e2e_check "its licence travels with it" test -s "$unpacked/licenses/qt6-gtk-platformtheme.copyright"
e2e_check "licenses/SOURCES names its package" grep -q '^qt6-gtk-platformtheme ' "$unpacked/licenses/SOURCES"
bundled=$(find "$unpacked" -name '*.so*' -printf '%f\n' | grep -E "$gtk_and_glib" || true)
e2e_expect_eq "GTK's and GLib's libraries in the archive" "" "$bundled"
left=$(sed -n '/^left to the system/,$s/^  \([^ ]*\).*/\1/p' "$archive.contents.txt")
while read -r soname; do
    if [[ "$soname" =~ $gtk_and_glib ]]; then
        grep -qxF "$soname" <<<"$left" || e2e_fail "the plugin needs $soname, not left to the system"
    else
        [[ -f "$unpacked/lib/$soname" ]] || grep -qxF "$soname" <<<"$left" ||
            e2e_fail "the plugin needs $soname, neither in lib/ nor left to the system"
    fi
done < <(readelf -d "$plugin" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
e2e_log "ok: the plugin finds Qt in lib/ and GTK and GLib on the system"

# ------------------------------------------------------------- the desktops --
read -r label_x label_y label_width label_height < <(sed -n -E \
    's/.*\{"TLabel", "Label1", \{([0-9]+), ([0-9]+), ([0-9]+), ([0-9]+)\}, "Generate Bitmaps:"\}.*/\1 \2 \3 \4/p' \
    "$(dirname "$0")/../app/Form1Table.h")
[[ -n "$label_height" ]] || e2e_fail "no Label1 in tests/app/Form1Table.h"
e2e_start_desktop bottom
E2E_APP_DIR=$unpacked
E2E_APP_EXE=$unpacked/Tintarama

# The pictures' checks are conditions: each sets `why` and returns 1 while
# the picture does not show what it must, and the test grabs the window's
# part of the screen again until it does (grab_showing), so it waits for
# exactly the pixels it needs, never for the window to stop changing: the
# count field's caret blinks by itself, and no check looks at the field.

# background_is SHADE PICTURE WIDTH HEIGHT: a few squares of the picture, a
# window's client area, clear of its controls, are of the SHADE (dark or
# light) of a background; sets background to its grey level and levels to
# what the squares hold.
background_is()
{
    local shade=$1 picture=$2 width=$3 height=$4 square low high
    levels=
    for square in "3 3" "$((width - 7)) 3" "3 $((height - 7))" "$((width - 7)) $((height - 7))" "$((width / 2)) 6"; do
        # shellcheck disable=SC2086 # the square's two numbers, x and y
        read -r low high < <(e2e_grey_range "$tool" "$picture" $square 4 4)
        levels+=" $low-$high"
        if [[ $shade == dark ]] && ((high > DARK_BACKGROUND_AT_MOST)); then
            why="background at $square of grey $high, not dark"
            return 1
        elif [[ $shade == light ]] && ((low < LIGHT_BACKGROUND_AT_LEAST)); then
            why="background at $square of grey $low, not light"
            return 1
        fi
    done
    background=$low
}

# label_is SHADE PICTURE: the label's text is of the other shade than the
# background, and stands where it does on the first desktop; sets ink and
# label_levels.
reference_ink=
label_is()
{
    local shade=$1 picture=$2 low high
    read -r low high < <(e2e_grey_range "$tool" "$picture" "$label_x" "$label_y" "$label_width" "$label_height")
    if [[ $shade == dark ]] && ((high < LIGHT_TEXT_AT_LEAST)); then
        why="the label's text reaches grey $high, not light"
        return 1
    elif [[ $shade == light ]] && ((low > DARK_TEXT_AT_MOST)); then
        why="the label's text reaches grey $low, not dark"
        return 1
    fi
    label_levels="$low-$high"
    ink=$(e2e_ink_box "$tool" "$picture" "$label_x" "$label_y" "$label_width" "$label_height" "$background")
    if [[ -n "$reference_ink" ]] && ! same_place "$ink" "$reference_ink"; then
        why="the label's text stands at $ink, not at $reference_ink"
        return 1
    fi
}

# window_is SHADE PICTURE WIDTH HEIGHT: the main window in the desktop's shade.
window_is() { background_is "$2" "$3" "$4" "$5" && label_is "$2" "$3"; }
box_is() { background_is "$2" "$3" "$4" "$5"; }

# grab_showing WHAT CONDITION SHADE PICTURE X Y WIDTH HEIGHT: grabs that part
# of the screen into PICTURE until CONDITION SHADE PICTURE WIDTH HEIGHT holds.
grab_showing()
{
    local what=$1 condition=$2 shade=$3 picture=$4 x=$5 y=$6 width=$7 height=$8
    local deadline=$((SECONDS + 30))
    why="nothing grabbed"
    until e2e_grab "$tool" "$picture" "$x" "$y" "$width" "$height" &&
        "$condition" "$what" "$shade" "$picture" "$width" "$height"; do
        ((SECONDS < deadline)) || e2e_fail "$what: $why"
        sleep 0.1
    done
    e2e_log "ok: $what: a $shade background, of grey$levels"
}

# same_place INK REFERENCE: each edge within a pixel of the reference's.
same_place()
{
    local -a ink reference
    read -r -a ink <<<"$1"
    read -r -a reference <<<"$2"
    ((${#ink[@]} == 4)) || return 1
    local edge
    for edge in 0 1 2 3; do
        ((ink[edge] - reference[edge] <= 1 && reference[edge] - ink[edge] <= 1)) || return 1
    done
}

# check_libraries NAME THEME: the program draws in the Tahoma it brings, and
# THEME says whether it has the bundled GTK 3 platform theme loaded, with the
# system's GTK and GLib ("gtk"), or not ("none").
check_libraries()
{
    local name=$1 theme=$2 mapped gtk glib
    mapped=$(sed -n 's|^[^/]*\(/.*\)$|\1|p' "/proc/$E2E_APP_PID/maps" | sort -u)
    e2e_expect_eq "$name: Tahoma mapped" "$unpacked/fonts/tahoma.ttf" "$(grep -i '/tahoma\.ttf$' <<<"$mapped")"
    gtk=$(grep -E '/libgtk-3\.so' <<<"$mapped" || true)
    glib=$(grep -E '/libglib-2\.0\.so' <<<"$mapped" || true)
    [[ -n "$glib" && "$glib" != "$unpacked/"* ]] || e2e_fail "$name: GLib is not the system's: '$glib'"
    if [[ $theme == gtk ]]; then
        e2e_check "$name: the bundled GTK 3 platform theme is loaded" grep -qxF "$plugin" <<<"$mapped"
        [[ -n "$gtk" && "$gtk" != "$unpacked/"* ]] || e2e_fail "$name: GTK 3 is not the system's: '$gtk'"
        e2e_log "ok: $name: GTK and GLib are the system's ($gtk, $glib)"
    else
        e2e_expect_eq "$name: GTK 3 and its platform theme loaded" "" "$(grep -E '/lib(gtk-3|qgtk3)\.so' <<<"$mapped")"
    fi
}

# check_desktop NAME SHADE THEME [VAR=VALUE...]: the program, started with
# those settings in a fresh home, draws its window and an error box in the
# SHADE (dark or light) of the desktop, through THEME (see check_libraries),
# and ends as it should, with nothing said on its standard error.
check_desktop()
{
    local name=$1 shade=$2 theme=$3
    shift 3
    e2e_log "---- $name: $* ----"
    e2e_private_session "$E2E_TMP/home-$name"
    e2e_start_program "$@"
    E2E_MAIN_WINDOW=$(e2e_wait_window "$E2E_MAIN_TITLE_PATTERN" 90)
    e2e_wait_until 30 "the window manager to frame the window" e2e_frame_known "$E2E_MAIN_WINDOW"
    e2e_activate "$E2E_MAIN_WINDOW"
    local x y width height
    read -r x y width height <<<"$(e2e_client_geometry "$E2E_MAIN_WINDOW")"
    grab_showing "$name, the window" window_is "$shade" "$E2E_TMP/$name.png" "$x" "$y" "$width" "$height"
    local text_shade=dark
    [[ $shade == dark ]] && text_shade=light
    e2e_log "ok: $name: $text_shade text on the label, of grey $label_levels, at $ink of the label, as on every desktop"
    reference_ink=${reference_ink:-$ink}
    check_libraries "$name" "$theme"

    e2e_start_run abc
    local box
    box=$(e2e_wait_window '^Tintarama$' 60)
    e2e_wait_until 30 "the window manager to frame the box" e2e_frame_known "$box"
    read -r x y width height <<<"$(e2e_client_geometry "$box")"
    grab_showing "$name, the error box" box_is "$shade" "$E2E_TMP/$name-box.png" "$x" "$y" "$width" "$height"
    e2e_close_box_then_program "$box"
    e2e_expect_eq "$name: the program's standard error" "" "$(cat "$E2E_TMP/app.stderr")"
}

check_desktop gnome-dark dark gtk XDG_CURRENT_DESKTOP=GNOME GTK_THEME=Adwaita:dark
check_desktop gnome-light light gtk XDG_CURRENT_DESKTOP=GNOME GTK_THEME=Adwaita

# KDE's dark colours (Breeze Dark's), which Qt reads itself.
mkdir -p "$E2E_TMP/home-kde-dark/.config"
printf '%s\n' '[Colors:Button]' 'BackgroundNormal=49,54,59' 'ForegroundNormal=252,252,252' \
    '[Colors:Selection]' 'BackgroundNormal=61,174,233' 'ForegroundNormal=252,252,252' \
    '[Colors:View]' 'BackgroundNormal=27,30,32' 'ForegroundNormal=252,252,252' \
    '[Colors:Window]' 'BackgroundNormal=32,35,38' 'ForegroundNormal=252,252,252' \
    >"$E2E_TMP/home-kde-dark/.config/kdeglobals"
check_desktop kde-dark dark none XDG_CURRENT_DESKTOP=KDE KDE_SESSION_VERSION=5 KDE_FULL_SESSION=true

# A GNOME desktop without GTK 3: the plugin needs a library the system lacks.
patchelf --replace-needed libgtk-3.so.0 libgtk-3-absent.so.0 "$plugin"
check_desktop gnome-without-gtk light none XDG_CURRENT_DESKTOP=GNOME GTK_THEME=Adwaita:dark
