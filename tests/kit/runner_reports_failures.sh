#!/usr/bin/env bash
# The kit's runner counts what went wrong: a case that fails, and every case
# of a program that is missing or never finishes, fail the run, which then
# ends with "N passed, M failed" and exit code 1. Made from the kit with only
# the core's test program and the runner, a case of the core's made to fail
# (its file-size limit announced but not set: the whole picture gets written).
# Usage: runner_reports_failures.sh KIT.zip WINE-RUN...
set -euo pipefail
kit=$(realpath "$1")
shift
work=$(mktemp -d "${TMPDIR:-/tmp}/tintarama-kit-runner.XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

/usr/bin/python3 -m zipfile -e "$kit" "$work/all"
mkdir "$work/kit"
cp "$work/all/run-tests.exe" "$work/all/tintarama_gen_tests.exe" "$work/kit/"
status=0
(cd "$work/kit" && TINTARAMA_TEST_FILE_SIZE_LIMIT=102400 "$@" run-tests.exe) </dev/null >"$work/log" 2>&1 || status=$?
tr -d '\r' <"$work/log" >"$work/out"
cat "$work/out"
((status == 1)) || fail "exit code $status, not 1"
grep -qx '  \[  FAILED  \] GenPictureFileErrors.AFileSizeLimitLeavesAClosedShorterFile ([0-9]* ms)' "$work/out" ||
    fail "the failed case is not shown"
missing=(tintarama_app_rules_tests.exe tintarama_command_tests.exe tintarama_win32_tests.exe
    tintarama_common_controls_probe.exe tintarama_command_prompt_probe.exe)
for program in "${missing[@]}"; do
    grep -A3 -x "$program" "$work/out" | grep -q "0 passed, 0 skipped, 1 failed" || fail "$program is not counted as failed"
done
passed=$(sed -n 's/^  \([0-9]*\) passed, \([0-9]*\) skipped, 1 failed$/\1 \2/p' "$work/out" | head -n 1)
[[ -n $passed ]] || fail "no count for the core's program"
read -r ok skipped <<<"$passed"
last=$(tail -n 1 "$work/out")
[[ $last == "$((ok + skipped)) passed, $((1 + ${#missing[@]})) failed" ]] || fail "last line: $last"
echo "ok: one failed case and ${#missing[@]} missing programs make \"$last\" and exit code 1"
