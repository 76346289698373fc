#!/usr/bin/env bash
# Tintarama.exe on a screen of another resolution (wine's LogPixels), under
# the wine that WINE names (default: the one on PATH). A wine that tells the
# program that resolution (wine 8) lets it scale itself: the client area
# scales with the font (as tests/app/Form1Table.h has it at DPI), on the
# screen as in the program, and the label shows its whole text on one line
# inside it, exactly as that text is drawn in the window's font. A wine that tells a program
# declaring no awareness of it 96 dpi (wine 10) gets the client area as
# designed. Such a wine shows it on the screen either as it is, where the
# label shows its whole text as at 96 dpi (wine 10.0), or enlarged by
# DPI / 96 as Windows 8.1 and later do (to a pixel, as its rounding has it):
# the test tells which from the size X shows against the program's, and
# fails on any other.
# Usage: dpi.sh PROGRAM BOX_PROBE WINDOW_PROBE DPI
source "$(dirname "$0")/../lib.sh"
program=$1
window_probe=$3
dpi=$4
designed=${E2E_CLIENT_WIDTH}x$E2E_CLIENT_HEIGHT
scaled=$designed
if ((dpi != 96)); then
    scaled_width='' scaled_height=''
    e2e_read_table app/Form1Table.h "kForm1ClientSizeAt${dpi}Dpi" scaled_width scaled_height
    scaled=${scaled_width}x$scaled_height
fi

e2e_start_desktop
e2e_wine_prepare_prefix
e2e_log "$(wine --version </dev/null 2>/dev/null)"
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
read -r _ _ client_width client_height <<<"$(e2e_client_geometry "$E2E_MAIN_WINDOW")"
e2e_expect_eq "the label's text" "Generate Bitmaps:" "$(fact label-text)"
e2e_expect_eq "the label lies inside the client area" yes "$(fact label-inside-client)"
case $(fact dpi) in
    "$dpi")
        e2e_log "the program sees the screen's resolution and scales itself"
        e2e_expect_eq "client area" "$scaled" "$(fact client)"
        e2e_expect_eq "client area as X sees it" "$scaled" "${client_width}x$client_height"
        e2e_expect_eq "the label shows its text whole on one line" whole "$(fact label-drawn)"
        ;;
    96)
        e2e_log "the program sees 96 dpi: what it draws is 96 dpi's"
        e2e_expect_eq "client area" "$designed" "$(fact client)"
        enlarged_width=$(((E2E_CLIENT_WIDTH * dpi + 48) / 96))
        enlarged_height=$(((E2E_CLIENT_HEIGHT * dpi + 48) / 96))
        near() { (($1 - $2 <= 1 && $2 - $1 <= 1)); }
        if [[ "${client_width}x$client_height" == "$(fact client)" ]]; then
            e2e_log "wine shows the window as it is: X sees the client area ${client_width}x$client_height"
            e2e_expect_eq "the label shows its text whole on one line" whole "$(fact label-drawn)"
        elif near "$enlarged_width" "$client_width" && near "$enlarged_height" "$client_height"; then
            e2e_log "wine enlarges the window by $dpi/96: X sees the client area ${client_width}x$client_height"
        else
            e2e_fail "client area as X sees it, ${client_width}x$client_height: neither $(fact client) as it is nor ${enlarged_width}x$enlarged_height enlarged, to a pixel"
        fi
        ;;
    *) e2e_fail "the program sees $(fact dpi) dpi, neither the screen's $dpi nor 96" ;;
esac
