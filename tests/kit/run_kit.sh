#!/usr/bin/env bash
# Runs the Windows test kit as a Windows user would: unpacked into a folder
# whose name has a blank and accents, `cmd /c run-tests.cmd` from there, on a
# desktop of its own (a private X server with icewm) in a fresh wine prefix.
# Passes when the kit says "N passed, 0 failed" as its last line with N > 0
# and exits with 0, and the run leaves nothing behind: the prefix's %TEMP%
# as empty as it was and the kit's folder as unpacked.
# Usage: run_kit.sh KIT.zip
E2E_NAME=windows-test-kit
source "$(dirname "$0")/../e2e/lib.sh"
source "$(dirname "$0")/../e2e/wine/lib.sh"
kit=$(realpath "$1")

folder="$E2E_TMP/Tintarama tests à l'été"
mkdir -p "$folder"
/usr/bin/python3 -m zipfile -e "$kit" "$folder"
e2e_start_desktop bottom
e2e_wine_prepare_prefix
temp=$(winepath -u "$(wine cmd /c echo %TEMP% </dev/null 2>/dev/null | tr -d '\r')" 2>/dev/null)
[[ -d "$temp" ]] || e2e_fail "no folder %TEMP% in the prefix ($temp)"
temp_before=$(ls -A "$temp")
unpacked=$(cd "$folder" && find . | LC_ALL=C sort)
status=0
(cd "$folder" && wine cmd /c run-tests.cmd) </dev/null >"$E2E_TMP/kit.log" 2>&1 || status=$?
cat "$E2E_TMP/kit.log"
last=$(tail -n 1 "$E2E_TMP/kit.log" | tr -d '\r')
[[ $last =~ ^[1-9][0-9]*\ passed,\ 0\ failed$ ]] || e2e_fail "the kit's last line: $last"
e2e_expect_eq "the kit's exit code" 0 "$status"
e2e_expect_eq "what the run left in %TEMP%" "$temp_before" "$(ls -A "$temp")"
e2e_expect_eq "the kit's folder after the run" "$unpacked" "$(cd "$folder" && find . | LC_ALL=C sort)"
