# shellcheck shell=bash
# Sourced by lib.sh: the desktop, a private X server (Xvfb) with icewm.

# ---------------------------------------------------------------- X server --

e2e_display_number_written() { [[ -s "$E2E_TMP/display" ]] && grep -q '^[0-9]' "$E2E_TMP/display"; }

e2e_start_x()
{
    e2e_require_tools Xvfb xdotool xwininfo xprop icewm
    # -displayfd picks a free display and reports it once the server accepts clients.
    Xvfb -displayfd 3 -screen 0 "${E2E_SCREEN_WIDTH}x${E2E_SCREEN_HEIGHT}x24" \
        -dpi 96 -nolisten tcp -noreset 3>"$E2E_TMP/display" >"$E2E_TMP/xvfb.log" 2>&1 &
    E2E_XVFB_PID=$!
    e2e_wait_until 30 "Xvfb to report its display" e2e_display_number_written
    export DISPLAY=":$(head -n 1 "$E2E_TMP/display")"
    # The program must pick the X11 platform itself, as on a user's desktop, with
    # no scaling or style forced on it from the caller's environment.
    unset QT_QPA_PLATFORM WAYLAND_DISPLAY QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS \
        QT_ENABLE_HIGHDPI_SCALING QT_FONT_DPI QT_STYLE_OVERRIDE
    export XDG_RUNTIME_DIR="$E2E_TMP/runtime"
    mkdir -m 700 "$XDG_RUNTIME_DIR"
    # A test's private session bus starts its services (the accessibility
    # bus among them) with the environment the bus was started with: they
    # must learn this display and runtime folder, or the accessibility bus of
    # every such test would take the one socket in the user's cache folder,
    # each test's taking it from the one before.
    if [[ -n "${TINTARAMA_E2E_PRIVATE_BUS:-}" ]]; then
        dbus-update-activation-environment DISPLAY XDG_RUNTIME_DIR ||
            e2e_fail "the session bus does not take this test's display and runtime folder"
    fi
    e2e_log "Xvfb on $DISPLAY"
}

e2e_set_xft_dpi()
{
    # e2e_set_xft_dpi DPI: the resolution the desktop asks programs to draw
    # text at (Xft.dpi among the server's resources), as GNOME and KDE set it
    # on a scaled desktop; programs started from now on read it.
    xprop -root -format RESOURCE_MANAGER 8s -set RESOURCE_MANAGER "$(printf 'Xft.dpi:\t%s\n' "$1")" ||
        e2e_fail "cannot set Xft.dpi on $DISPLAY"
    E2E_XFT_DPI=$1
    e2e_log "Xft.dpi: $1"
}

# ---------------------------------------------------------- window manager --

e2e_root_property() { xprop -root "$1" 2>/dev/null | sed -n 's/^[^=]*= *//p'; }

# Prints "x y width height" of the work area of desktop 0.
e2e_work_area()
{
    e2e_root_property _NET_WORKAREA | tr -d ',' | awk '{ print $1, $2, $3, $4 }'
}

e2e_wm_ready()
{
    # Ready once icewm announces itself and its taskbar has taken its part of the screen.
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id # 0x" || return 1
    local area
    area=$(e2e_work_area)
    [[ -n "$area" ]] || return 1
    local height
    height=$(awk '{ print $4 }' <<<"$area")
    ((height > 0 && height < E2E_SCREEN_HEIGHT))
}

e2e_start_wm()
{
    # e2e_start_wm [bottom|top]: where the taskbar sits.
    local taskbar_side=${1:-bottom}
    local at_top=0
    [[ "$taskbar_side" == top ]] && at_top=1
    local config="$E2E_TMP/icewm"
    mkdir -p "$config"
    cat >"$config/preferences" <<EOF
ShowTaskBar=1
TaskBarAtTop=$at_top
TaskBarAutoHide=0
TaskBarShowClock=0
TaskBarShowAPMStatus=0
TaskBarShowCPUStatus=0
TaskBarShowMEMStatus=0
TaskBarShowNetStatus=0
TaskBarShowMailboxStatus=0
TaskBarEnableSystemTray=0
TaskBarShowWorkspaces=0
ClickToFocus=1
FocusOnMap=1
FocusOnMapTransient=1
ShowPopupsAbovePointer=0
${E2E_ICEWM_PREFERENCES:-}
EOF
    # The theme's title-bar buttons beyond the window menu and close, minimize and
    # maximize are icewm's own additions (depth, roll up, hide): keep them out.
    printf '%s\n' 'TitleButtonsLeft="s"' 'TitleButtonsRight="xmi"' >"$config/prefoverride"
    : >"$config/startup"
    ICEWM_PRIVCFG="$config" HOME="$E2E_TMP" icewm --config="$config/preferences" \
        </dev/null >"$E2E_TMP/icewm.log" 2>&1 &
    E2E_WM_PID=$!
    e2e_wait_until 30 "icewm to manage the screen" e2e_wm_ready
    e2e_log "icewm ready, taskbar at the $taskbar_side, work area $(e2e_work_area)"
}

e2e_start_desktop()
{
    e2e_start_x
    e2e_start_wm "$@"
}
