#!/usr/bin/env bash
# On a system that lacks what the archive needs, started from the desktop's
# menu (no terminal, a display): the launcher's lines on standard error and
# in a box, here X11's message tool (the only one on the path), titled
# "Tintarama"; it waits for the box and exits with 1 once it is closed.
# Started from a terminal, the same lines and no box. This system is made to
# lack it by raising the needs the unpacked archive's lib/requirements
# names: a C library and a C++ library newer than any, and a library no
# system has.
# Usage: refusal_box.sh ARCHIVE
source "$(dirname "$0")/../e2e/lib.sh"
archive=$1

e2e_require_tools xmessage script
place="$E2E_TMP/Système à jour/peut-être pas"
mkdir -p "$place"
tar -C "$place" -xzf "$archive"
unpacked=("$place"/Tintarama-*/)
unpacked=${unpacked[0]%/}
requirements=$unpacked/lib/requirements
sed -i -e 's/^c-library .*/c-library 99.1/' -e 's/^c++-library .*/c++-library 3.4.999/' "$requirements"
echo "library libtintarama-absent.so.1 libtintarama-absent1 1.2" >>"$requirements"
libc_release=$(getconf GNU_LIBC_VERSION | cut -d ' ' -f 2)
expected="Tintarama needs the GNU C library 99.1 or newer; this system has $libc_release.
Tintarama needs the GNU C++ library with GLIBCXX_3.4.999 or newer; this system has GLIBCXX_"
expected_last="Tintarama needs the library libtintarama-absent.so.1 (Debian package libtintarama-absent1, 1.2 or newer); this system has none."

# check_lines TEXT: the three lines, the C++ library's with this system's newest GLIBCXX_ version.
check_lines()
{
    local text=$1
    e2e_expect_eq "lines" 3 "$(grep -c '' <<<"$text")"
    e2e_check "the C and C++ libraries' lines" test "${text:0:${#expected}}" == "$expected"
    e2e_check "the C++ library's line names a version" grep -Eq '; this system has GLIBCXX_3\.4\.[0-9]+\.$' <<<"$(sed -n 2p <<<"$text")"
    e2e_expect_eq "the library's line" "$expected_last" "$(sed -n 3p <<<"$text")"
}

tools=$E2E_TMP/tools
mkdir -p "$tools"
ln -s "$(command -v xmessage)" "$tools/xmessage"
e2e_start_desktop
E2E_APP_DIR=$unpacked
E2E_APP_EXE=$unpacked/Tintarama
e2e_start_program PATH="$tools"
# boxes: the message tool's visible windows.
boxes() { xdotool search --onlyvisible --classname '^xmessage$' 2>/dev/null || true; }
box_shown() { [[ -n "$(boxes)" ]]; }
e2e_wait_until 60 "the box" box_shown
box=$(boxes)
e2e_expect_eq "boxes" 1 "$(grep -c . <<<"$box")"
e2e_expect_eq "the box's title" Tintarama "$(e2e_window_title "$box")"
e2e_check "the program waits for the box" e2e_program_running
box_pid=$(pgrep --parent "$E2E_APP_PID" --exact xmessage)
check_lines "$(tr '\0' '\n' <"/proc/$box_pid/cmdline" | sed -n '/^-default$/,$p' | tail -n +3)"
check_lines "$(cat "$E2E_TMP/app.stderr")"
e2e_activate "$box"
e2e_key Return
e2e_wait_program_exit 60
e2e_expect_eq "exit code once the box is closed" 1 "$E2E_APP_STATUS"

# From a terminal: the lines there, no box, so it ends at once.
status=0
(cd "$HOME" && PATH=$tools:$PATH exec script --quiet --return --command "$(printf '%q' "$E2E_APP_EXE")" \
    "$E2E_TMP/typescript") </dev/null >/dev/null 2>&1 || status=$?
e2e_expect_eq "exit code from a terminal" 1 "$status"
check_lines "$(sed 's/\r$//' "$E2E_TMP/typescript" | grep -Ev '^Script (started|done) ')"
e2e_expect_eq "boxes left" "" "$(boxes)"
