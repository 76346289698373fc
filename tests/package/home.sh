# shellcheck shell=bash
# Shared by the archive's tests: what a home folder holds, and the check that
# it holds the same again. Source it after ../e2e/lib.sh.

# Every name, type, mode and file content under the folder HOME.
home_snapshot()
{
    (cd "$1" && find . -printf '%p %y %m\n' | LC_ALL=C sort && find . -type f -exec md5sum {} + | LC_ALL=C sort)
}

# expect_home DESCRIPTION SNAPSHOT HOME: the home is as SNAPSHOT recorded it.
expect_home()
{
    local now
    now=$(home_snapshot "$3")
    [[ "$now" == "$2" ]] || e2e_fail "$1: $(diff <(printf '%s\n' "$2") <(printf '%s\n' "$now"))"
    e2e_log "ok: $1"
}
