# shellcheck shell=bash
# Shared by the scripts that look at what the program draws: a desktop session
# of the program's own, a picture of part of the screen once the window there
# is fully drawn, and the grey levels of parts of such a picture (read with
# the screen tool, tests/e2e/screen_tool.cpp). Source it after lib.sh.

e2e_private_session()
{
    # e2e_private_session HOME: programs started from now on find their home
    # and XDG folders in the fresh folder HOME, and no desktop's settings from
    # the caller's environment; each test names the desktop it plays itself.
    # (The session bus is the caller's: a test that wants one runs on its own.)
    local home=$1
    mkdir -p "$home/.config" "$home/.local/share" "$home/.local/state" "$home/.cache" "$home/xdg"
    unset XDG_CURRENT_DESKTOP XDG_SESSION_DESKTOP XDG_SESSION_TYPE DESKTOP_SESSION KDE_SESSION_VERSION \
        KDE_FULL_SESSION GNOME_DESKTOP_SESSION_ID GTK_THEME GTK2_RC_FILES GTK_RC_FILES GDK_BACKEND \
        QT_QPA_PLATFORMTHEME XDG_DATA_DIRS
    export HOME=$home XDG_CONFIG_HOME=$home/.config XDG_DATA_HOME=$home/.local/share \
        XDG_STATE_HOME=$home/.local/state XDG_CACHE_HOME=$home/.cache XDG_CONFIG_DIRS=$home/xdg
}

E2E_GRAB_GAP=0.3
e2e_grab_twice()
{
    # e2e_grab_twice TOOL FILE X Y W H: two pictures a moment apart agree.
    # The moment is 0.3 s and 0.2 s in turn: a blinking text cursor (half a
    # second on, half off) can fall in step with one fixed rhythm of polling
    # and part every pair, never with both.
    e2e_grab "$1" "$E2E_TMP/grab-before.png" "${@:3}"
    sleep "$E2E_GRAB_GAP"
    if [[ $E2E_GRAB_GAP == 0.3 ]]; then E2E_GRAB_GAP=0.2; else E2E_GRAB_GAP=0.3; fi
    e2e_grab "$1" "$2" "${@:3}"
    cmp -s "$E2E_TMP/grab-before.png" "$2"
}

e2e_grab_settled()
{
    # e2e_grab_settled TOOL FILE X Y W H: saves that part of the screen once
    # two pictures in a row agree, so the window there is fully drawn.
    e2e_wait_until 30 "a settled picture of $3,$4 ${5}x$6" e2e_grab_twice "$@"
}

e2e_grey_range()
{
    # e2e_grey_range TOOL FILE X Y W H: prints the lowest and the highest grey
    # level (0 to 255) in that part of the picture FILE.
    "$1" grey "${@:2}" | awk '
        { for (i = 1; i <= NF; i++) { if (!n++ || $i < low) low = $i; if ($i > high) high = $i } }
        END { if (n) print low, high }'
}

e2e_ink_box()
{
    # e2e_ink_box TOOL FILE X Y W H BACKGROUND: prints "left top right bottom",
    # within that part of the picture, of what is drawn on the grey level
    # BACKGROUND: the pixels at least half as far from it as the farthest.
    "$1" grey "${@:2:5}" | awk -v background="$7" '
        function distance(level) { return level > background ? level - background : background - level }
        { for (i = 1; i <= NF; i++) { level[NR, i] = $i; if (distance($i) > far) far = distance($i) } }
        END {
            for (row = 1; row <= NR; row++)
                for (i = 1; (row, i) in level; i++)
                    if (far > 0 && 2 * distance(level[row, i]) >= far) {
                        if (!found++ || i < left) left = i
                        if (i > right) right = i
                        if (!top) top = row
                        bottom = row
                    }
            if (found) print left - 1, top - 1, right - 1, bottom - 1
        }'
}
