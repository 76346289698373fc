# shellcheck shell=bash
# Sourced by lib.sh: the test's temporary folder, logging and checks, bounded
# polling, and teardown of everything on exit.

E2E_TMP=$(mktemp -d "${TMPDIR:-/tmp}/tintarama-e2e.XXXXXX")
E2E_XVFB_PID=
E2E_WM_PID=
E2E_APP_PID=
E2E_APP_DIR=
E2E_APP_STATUS=
E2E_HELPER_PIDS=()
E2E_CLEANUPS=() # commands run at teardown, after the program is stopped

e2e_log() { printf '[%s] %s\n' "$E2E_NAME" "$*" >&2; }

e2e_fail()
{
    e2e_log "FAIL: $*"
    exit 1
}

e2e_check()
{
    # e2e_check DESCRIPTION COMMAND...: fails the test unless COMMAND succeeds.
    local what=$1
    shift
    if "$@"; then
        e2e_log "ok: $what"
    else
        e2e_fail "$what"
    fi
}

e2e_expect_eq()
{
    # e2e_expect_eq DESCRIPTION EXPECTED ACTUAL
    if [[ "$2" == "$3" ]]; then
        e2e_log "ok: $1 ($3)"
    else
        e2e_fail "$1: expected '$2', got '$3'"
    fi
}

e2e_wait_until()
{
    # e2e_wait_until SECONDS DESCRIPTION COMMAND...: polls COMMAND every 0.1 s.
    local limit=$1 what=$2
    shift 2
    local deadline=$((SECONDS + limit))
    until "$@"; do
        if ((SECONDS >= deadline)); then
            e2e_fail "gave up after ${limit}s waiting for: $what"
        fi
        sleep 0.1
    done
}

e2e_stop_process()
{
    # Polite first, then firm; never leaves a child behind.
    local pid=$1
    [[ -n "$pid" ]] || return 0
    kill -0 "$pid" 2>/dev/null || { wait "$pid" 2>/dev/null; return 0; }
    kill -CONT "$pid" 2>/dev/null || true # in case a test left it frozen
    kill -TERM "$pid" 2>/dev/null || true
    local tries
    for ((tries = 0; tries < 50; tries++)); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -KILL "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
}

e2e_dump_file()
{
    [[ -s "$1" ]] || return 0
    e2e_log "---- $2 ----"
    tail -n 40 "$1" >&2 || true
}

e2e_dump_windows()
{
    # What the X server held when a test failed: every top-level window of the
    # program with its state, title and frame.
    [[ -n "${DISPLAY:-}" && -n "$E2E_XVFB_PID" && -n "$E2E_APP_PID" ]] || return 0
    e2e_log "---- windows of the program ----"
    local window
    for window in $(xdotool search --all --pid "$E2E_APP_PID" --name '' 2>/dev/null); do
        printf '%s %s "%s" frame: %s\n' "$window" \
            "$(xwininfo -id "$window" 2>/dev/null | sed -n 's/^ *Map State: //p')" \
            "$(xdotool getwindowname "$window" 2>/dev/null)" "$(e2e_frame_extents "$window")" >&2
    done
}

e2e_teardown()
{
    local status=$?
    set +e
    trap - EXIT
    if ((status != 0)); then
        e2e_dump_file "$E2E_TMP/app.stderr" "program stderr"
        e2e_dump_file "$E2E_TMP/app.stdout" "program stdout"
        e2e_dump_file "$E2E_TMP/icewm.log" "icewm log"
        e2e_dump_file "$E2E_TMP/xvfb.log" "Xvfb log"
        e2e_dump_windows
        if [[ -n "${E2E_KEEP_ON_FAILURE:-}" ]]; then
            e2e_log "kept $E2E_TMP"
        fi
    fi
    e2e_stop_process "$E2E_APP_PID"
    local helper cleanup
    for helper in "${E2E_HELPER_PIDS[@]}"; do
        e2e_stop_process "$helper"
    done
    for cleanup in "${E2E_CLEANUPS[@]}"; do
        eval "$cleanup"
    done
    e2e_stop_process "$E2E_WM_PID"
    e2e_stop_process "$E2E_XVFB_PID"
    if ((status == 0)) || [[ -z "${E2E_KEEP_ON_FAILURE:-}" ]]; then
        rm -rf "$E2E_TMP"
    fi
    exit "$status"
}
trap e2e_teardown EXIT
trap 'exit 143' TERM
trap 'exit 130' INT

e2e_require_tools()
{
    local tool
    for tool in "$@"; do
        command -v "$tool" >/dev/null 2>&1 || e2e_fail "missing tool: $tool (run scripts/install-deps.sh)"
    done
}
