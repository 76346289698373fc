# Sourced by ../lib.sh for a Windows program: runs it under wine and replaces
# the few steps where wine differs from a Linux program on the same desktop.
#
# Each test runs the program in a wine prefix of its own, a hard-linked copy of
# a prepared one (E2E_WINE_TEMPLATE, made by scripts/prepare-wine-prefix.sh), so that it
# gets its own wine server, started on this test's display: a server whose
# helpers started without a display never shows later windows.

# The wine that WINE names, when set (see scripts/wine-env.sh).
source "$(dirname "${BASH_SOURCE[0]}")/../../../scripts/wine-env.sh"
e2e_require_tools wine wineserver

E2E_WINE_PREFIX=

# On Windows, Alt+F4 is the program's own key: its default window handling
# turns it into the close command, in turn with the rest of its input. So the
# window manager leaves the key to wine, rather than sending a close request
# that wine would post ahead of input still queued.
E2E_ICEWM_PREFERENCES='KeyWinClose=""'
e2e_request_close() { e2e_key alt+F4; }

e2e_wine_stop_server()
{
    [[ -n "$E2E_WINE_PREFIX" ]] || return 0
    WINEPREFIX=$E2E_WINE_PREFIX timeout 30 wineserver -k </dev/null >/dev/null 2>&1 || true
    WINEPREFIX=$E2E_WINE_PREFIX timeout 30 wineserver -w </dev/null >/dev/null 2>&1 || true
    rm -rf "$E2E_WINE_PREFIX"
}
E2E_CLEANUPS+=(e2e_wine_stop_server)

e2e_wine_copy_prefix()
{
    # e2e_wine_copy_prefix TEMPLATE COPY: a prefix holds some 700 MB of
    # libraries, which wine only reads: they are hard-linked. Everything else
    # is copied, as wine rewrites some files in place (the registry).
    local template=$1 copy=$2 file
    cp -al "$template" "$copy"
    while IFS= read -r -d '' file; do
        cp --remove-destination -p "$template/${file#"$copy"/}" "$file"
    done < <(find "$copy" -type f ! \( -iname '*.dll' -o -iname '*.exe' -o -iname '*.sys' -o -iname '*.drv' \
        -o -iname '*.ocx' -o -iname '*.acm' -o -iname '*.tlb' -o -iname '*.cpl' -o -iname '*.ax' -o -iname '*.nls' \) -print0)
}

e2e_wine_prepare_prefix()
{
    [[ -z "$E2E_WINE_PREFIX" ]] || return 0
    E2E_WINE_PREFIX="$E2E_TMP/wine-prefix"
    if [[ -n "${E2E_WINE_TEMPLATE:-}" ]]; then
        [[ -f "$E2E_WINE_TEMPLATE/system.reg" ]] || e2e_fail "no wine prefix prepared at $E2E_WINE_TEMPLATE"
        e2e_wine_copy_prefix "$E2E_WINE_TEMPLATE" "$E2E_WINE_PREFIX"
    else
        bash "$(dirname "${BASH_SOURCE[0]}")/../../../scripts/prepare-wine-prefix.sh" "$E2E_WINE_PREFIX"
    fi
    export WINEPREFIX=$E2E_WINE_PREFIX
    export WINEDEBUG=-all
    export WINEDLLOVERRIDES="mscoree,mshtml="
}

e2e_start_program()
{
    # e2e_start_program [ENV-OPTIONS...]: as on Linux, through wine; the wine
    # process is the Windows process, so its pid is the program's.
    e2e_wine_prepare_prefix
    (cd "$E2E_APP_DIR" && exec env --default-signal=INT,QUIT "$@" wine "$E2E_APP_EXE") </dev/null \
        >"$E2E_TMP/app.stdout" 2>"$E2E_TMP/app.stderr" &
    E2E_APP_PID=$!
    E2E_APP_STATUS=
    e2e_log "started $(basename "$E2E_APP_EXE") under wine as pid $E2E_APP_PID"
}

e2e_activate()
{
    # wine ignores activation requests through the window manager
    # (xdotool windowactivate); it follows the X input focus.
    local window=$1
    timeout 10 xdotool windowfocus --sync "$window" >/dev/null 2>&1 || true
    e2e_wait_until 20 "window $window to be active" e2e_is_active "$window"
}

e2e_placed_frame()
{
    # e2e_placed_frame WINDOW WINDOW_PROBE: a Windows program places its
    # window by the frame the system gives it (GetWindowRect), which under
    # wine is wine's own account of a frame and title bar, not the window
    # manager's (wine 10's title bar is taller than icewm's): sets
    # E2E_PLACED_FRAME to that, as the probe reads it, once X shows the
    # client area where wine has it.
    local facts
    facts=$(timeout 60 wine "$2" frame </dev/null 2>>"$E2E_TMP/probe.stderr" | tr -d '\r') ||
        e2e_fail "the window probe failed: $(cat "$E2E_TMP/probe.stderr")"
    e2e_log "the window as wine has it: $(tr '\n' ';' <<<"$facts")"
    e2e_expect_eq "the client area on the screen where wine has it" "$(sed -n 's/^client: //p' <<<"$facts")" \
        "$(e2e_client_geometry "$1")"
    E2E_PLACED_FRAME=$(sed -n 's/^window: //p' <<<"$facts")
}

e2e_wine_box_probe()
{
    # e2e_wine_box_probe PROBE text|facts WINDOW: asks the helper, run by the
    # program's wine server, about the box shown in WINDOW.
    local probe=$1 what=$2 caption
    caption=$(e2e_window_title "$3")
    timeout 60 wine "$probe" "$what" "$caption" </dev/null 2>>"$E2E_TMP/probe.stderr"
}

e2e_read_box_text()
{
    # e2e_read_box_text PROBE WINDOW: prints a message box's text (a Win32
    # box's text cannot be selected, so it is read by the helper).
    e2e_wine_box_probe "$1" text "$2"
}

e2e_check_box_modal()
{
    # e2e_check_box_modal PROBE BOX OWNER: wine marks no box modal for the
    # window manager; the owner is disabled while the box is up.
    local facts
    facts=$(e2e_wine_box_probe "$1" facts "$2")
    e2e_log "box: $(tr '\n' ';' <<<"$facts")"
    e2e_expect_eq "the box's owner" "owner: $(e2e_window_title "$3")" "$(grep '^owner:' <<<"$facts")"
    e2e_expect_eq "the owner while the box is up" "owner-enabled: no" "$(grep '^owner-enabled:' <<<"$facts")"
    e2e_expect_eq "the box's buttons" "buttons: OK" "$(grep '^buttons:' <<<"$facts")"
    e2e_expect_eq "the box's icon" "icon: shown" "$(grep '^icon:' <<<"$facts")"
}
