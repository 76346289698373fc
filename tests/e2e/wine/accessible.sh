#!/usr/bin/env bash
# What a screen reader on Windows reads through the system's accessibility
# layer (MSAA, which UI Automation reads too), asked by a client in another
# process: the count field is named by its label and holds its count, the
# button by its text, the bar "Progress". Where wine's layer gives a control
# no role or value of its kind, this says so and checks what it gives.
# Usage: accessible.sh PROGRAM BOX_PROBE WINDOW_PROBE
source "$(dirname "$0")/../lib.sh"
program=$1
window_probe=$3

e2e_start_desktop
e2e_open_main_window "$program"

objects=$(timeout 60 wine "$window_probe" accessible </dev/null 2>>"$E2E_TMP/probe.stderr" | tr -d '\r') ||
    e2e_fail "the window probe failed: $(cat "$E2E_TMP/probe.stderr")"
e2e_log "accessible objects: $(tr '\n' ';' <<<"$objects")"
object() { grep "^$1: " <<<"$objects" || true; }
field() { sed -n "s/^.* $2=\\(\"[^\"]*\"\\|[^ ]*\\).*$/\\1/p" <<<"$(object "$1")"; }

e2e_expect_eq "the field's name" '"Generate Bitmaps:"' "$(field Edit name)"
e2e_expect_eq "the field's role" text "$(field Edit role)"
e2e_expect_eq "the field's value" '"200"' "$(field Edit value)"
e2e_expect_eq "the button's name" '"Generate"' "$(field Button name)"
e2e_expect_eq "the bar's name" '"Progress"' "$(field msctls_progress32 name)"

# Wine's layer (8.0) knows fields only: any other control is a plain client
# object, named by its window text, with no value. Windows' gives the button
# its push-button role and the bar its role and its value ("0%" to "100%").
expect_role_or_wine_client()
{
    local what=$1 class=$2 role=$3 got
    got=$(field "$class" role)
    if [[ "$got" == client ]]; then
        e2e_log "skipped: wine's accessibility layer gives $what no role of its kind (client)"
    else
        e2e_expect_eq "$what's role" "$role" "$got"
    fi
}
expect_role_or_wine_client "the button" Button push-button
expect_role_or_wine_client "the bar" msctls_progress32 progress-bar
bar_value=$(field msctls_progress32 value)
if [[ "$bar_value" == "(none)" && "$(field msctls_progress32 role)" == client ]]; then
    e2e_log "skipped: wine's accessibility layer gives the bar no value"
else
    e2e_expect_eq "the bar's value" '"0%"' "$bar_value"
fi
e2e_expect_eq "the label's name" '"Generate Bitmaps:"' "$(field Static name)"

e2e_activate "$E2E_MAIN_WINDOW"
e2e_key alt+F4
e2e_wait_program_exit 30
e2e_expect_eq "exit code after closing" 0 "$E2E_APP_STATUS"
