#!/usr/bin/env bash
# Tintarama.exe on a screen of another resolution (wine's LogPixels): the
# client area scales with the font, and the label shows its whole text on one
# line inside it, exactly as that text is drawn in the window's font.
# Usage: dpi.sh PROGRAM BOX_PROBE WINDOW_PROBE DPI [CLIENT_WIDTHxHEIGHT [SEEN_DPI]]
# (without CLIENT, the client area as designed, which 96 dpi shows; SEEN_DPI,
# the resolution the program is shown, is DPI unless said: a wine that scales
# the windows of programs that are not DPI-aware shows them 96).
source "$(dirname "$0")/../lib.sh"
program=$1
window_probe=$3
dpi=$4
client=${5:-${E2E_CLIENT_WIDTH}x$E2E_CLIENT_HEIGHT}
seen_dpi=${6:-$dpi}

e2e_start_desktop
e2e_wine_prepare_prefix
wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f </dev/null >/dev/null 2>&1 ||
    e2e_fail "could not set LogPixels to $dpi"
e2e_open_main_window "$program"

fact() { sed -n "s/^$1: //p" <<<"$facts"; }
# The window may be shown a moment before its label is painted: looked at
# again for a few seconds while the label's pixels differ from its text's.
for ((look = 0; look < 20; look++)); do
    facts=$(timeout 60 wine "$window_probe" layout Tahoma -11 </dev/null 2>>"$E2E_TMP/probe.stderr" | tr -d '\r') ||
        e2e_fail "the window probe failed: $(cat "$E2E_TMP/probe.stderr")"
    [[ "$(fact label-drawn)" != whole ]] || break
    sleep 0.25
done
e2e_log "window: $(tr '\n' ';' <<<"$facts")"
e2e_expect_eq "the screen's resolution as the program sees it" "$seen_dpi" "$(fact dpi)"
e2e_expect_eq "client area" "$client" "$(fact client)"
read -r _ _ client_width client_height <<<"$(e2e_client_geometry "$E2E_MAIN_WINDOW")"
e2e_expect_eq "client area as X sees it" "$client" "${client_width}x$client_height"
e2e_expect_eq "the label's text" "Generate Bitmaps:" "$(fact label-text)"
e2e_expect_eq "the label lies inside the client area" yes "$(fact label-inside-client)"
e2e_expect_eq "the label shows its text whole on one line" whole "$(fact label-drawn)"
