#!/usr/bin/env bash
# The program run from a command line, with no display: a run checked byte
# for byte from the path it prints; the same seed in two places; each exit
# status with its message; Ctrl+C and SIGTERM mid-run; the line of progress on
# a terminal and none in a pipe; a folder with a blank and accents; and,
# given no options, the window as ever.
# Usage: command.sh PROGRAM TOOL [launcher|companion]
# PROGRAM is Tintarama itself; or, with launcher, the Linux archive's
# Tintarama, which starts the window program Tintarama.bin beside it (here
# the Tintarama of the folder above it) when given no options; or, with
# companion, Tintarama.com under wine, which starts Tintarama.exe beside it.
source "$(dirname "$0")/lib.sh"
program=$1 kind=${3:-}
here=$(cd "$(dirname "$0")" && pwd)
e2e_require_tools /usr/bin/python3 iconv

# A folder whose path holds a blank and accents, the program (and the window
# program it starts) in it.
E2E_APP_DIR="$E2E_TMP/Dossier à é"
mkdir "$E2E_APP_DIR"
case $kind in
launcher)
    cp "$program" "$E2E_APP_DIR/Tintarama"
    cp "$(dirname "$program")/../Tintarama" "$E2E_APP_DIR/Tintarama.bin"
    E2E_APP_EXE="$E2E_APP_DIR/Tintarama"
    ;;
companion)
    cp "$program" "$(dirname "$program")/Tintarama.exe" "$E2E_APP_DIR/"
    E2E_APP_EXE="$E2E_APP_DIR/$(basename "$program")"
    ;;
*)
    cp "$program" "$E2E_APP_DIR/"
    E2E_APP_EXE="$E2E_APP_DIR/$(basename "$program")"
    ;;
esac
out=$E2E_TMP/app.stdout err=$E2E_TMP/app.stderr

if [[ "$program" == *.com || "$program" == *.exe ]]; then
    e2e_wine_prepare_prefix
    # With no display, wine 10 looks for a Wayland compositor, and says so on
    # standard error where the user's runtime folder is not set, as for a
    # service; in the folder the session would give, it finds none quietly.
    if [[ -z "${XDG_RUNTIME_DIR:-}" ]]; then
        export XDG_RUNTIME_DIR="$E2E_TMP/runtime-without-display"
        mkdir -m 700 "$XDG_RUNTIME_DIR"
    fi
    launch=(wine "$E2E_APP_EXE")
    folder_exists_code=183 # ERROR_ALREADY_EXISTS
    # A redirected path comes in the console's code page: with no console
    # at all, as here, the system's OEM code page, which the prefix names.
    code_page=$(sed -n 's/^"OEMCP"="\([0-9]*\)".*/\1/p' "$WINEPREFIX/system.reg")
    e2e_log "the OEM code page: $code_page"
    printed() { iconv -f "CP$code_page" -t UTF-8 <"$out"; }
    windows_path() { winepath -w "$1" 2>/dev/null; }
    unix_path() { winepath -u "$1" 2>/dev/null; }
else
    launch=("$E2E_APP_EXE")
    folder_exists_code=17 # EEXIST
    printed() { cat "$out"; }
    windows_path() { printf '%s\n' "$1"; }
    unix_path() { printf '%s\n' "$1"; }
fi

run()
{
    # run ARGS...: the command in its folder with no display and no input;
    # sets status.
    status=0
    (cd "$E2E_APP_DIR" && exec env -u DISPLAY -u WAYLAND_DISPLAY "${launch[@]}" "$@") </dev/null >"$out" 2>"$err" ||
        status=$?
    e2e_log "ran with $*: status $status"
}

expect_error()
{
    # expect_error STATUS TEXT: the run ended with STATUS, its standard error
    # is TEXT exactly and its standard output empty.
    e2e_expect_eq "exit status" "$1" "$status"
    e2e_expect_eq "standard error" "$2" "$(tr -d '\r' <"$err")"
    e2e_expect_eq "standard output" "" "$(cat "$out")"
}

hint="Try 'Tintarama --help' for more information."

# --------------------------------------------- a run, from its printed path --
run --count 50
e2e_expect_eq "exit status" 0 "$status"
e2e_expect_eq "standard error in a pipe" "" "$(cat "$err")"
folder=$(e2e_output_folders)
e2e_expect_eq "the path alone on standard output" "$(windows_path "$E2E_APP_DIR/$folder")" "$(printed | tr -d '\r')"
e2e_check "the printed folder, byte for byte" python3 "$here/lib/pictures.py" "$(unix_path "$(printed | tr -d '\r')")" 50

# ------------------------------ one seed in two places: the same folder --
one="$E2E_TMP/un à"
two="$E2E_TMP/zwei ü ö"
mkdir "$one" "$two"
for place in "$one" "$two"; do
    run --seed 0x12345678 --count 20 --into "$(windows_path "$place")"
    e2e_expect_eq "exit status" 0 "$status"
    e2e_expect_eq "the path printed" "$(windows_path "$place/794365902output")" "$(printed | tr -d '\r')"
    e2e_check "the seed's folder in $place, byte for byte" python3 "$here/lib/pictures.py" "$place/794365902output" 20 0x12345678
done
e2e_check "the two folders are the same" diff -r "$one/794365902output" "$two/794365902output"

# ------------------------------------------ each error, with its status --
run --seed 0x12345678 --count 20 --into "$(windows_path "$one")"
expect_error 1 "Tintarama: I/O error $folder_exists_code."

run --count 12x
expect_error 2 "Tintarama: ''12x'' is not a valid integer value.
$hint"

run --count 5 --bogus
expect_error 2 "Tintarama: unknown option '--bogus'
$hint"

run --into "$(windows_path "$one")"
expect_error 2 "Tintarama: '--into' goes with '--count'
$hint"

run --count 5 --into "$(windows_path "$E2E_TMP/missing")"
e2e_expect_eq "exit status for a missing folder" 1 "$status"
e2e_check "its message: the program's name and the folder's I/O error" grep -q '^Tintarama: ' "$err"
e2e_check "no folder made there" test ! -e "$E2E_TMP/missing"

# A picture that cannot be written: past a file-size limit of 100 blocks.
limited="$E2E_TMP/limited"
mkdir "$limited"
status=0
(ulimit -f 100 && trap '' XFSZ && cd "$E2E_APP_DIR" &&
    exec env -u DISPLAY -u WAYLAND_DISPLAY "${launch[@]}" --count 3 --into "$(windows_path "$limited")") \
    </dev/null >"$out" 2>"$err" || status=$?
expect_error 1 "Tintarama: Stream write error."
e2e_check "only 0.bmp, cut short" test "$(ls "$limited"/*output)" == 0.bmp

if [[ "$program" != *.com && "$program" != *.exe ]]; then
    # Standard output a pipe whose reader has already gone: the path cannot
    # be printed, but the run is whole and ends with 0, not by SIGPIPE.
    gone="$E2E_TMP/reader gone"
    mkdir "$gone"
    status=0
    (cd "$E2E_APP_DIR" && exec env -u DISPLAY -u WAYLAND_DISPLAY python3 -c '
import os, subprocess, sys
reader, writer = os.pipe()
os.close(reader)
sys.exit(subprocess.call(sys.argv[1:], stdout=writer))' "${launch[@]}" --count 2 --into "$gone") </dev/null 2>"$err" ||
        status=$?
    e2e_expect_eq "exit status with the reader gone" 0 "$status"
    e2e_check "its pictures, byte for byte" python3 "$here/lib/pictures.py" "$(echo "$gone"/*output)" 2
fi

run --help
e2e_expect_eq "exit status of --help" 0 "$status"
e2e_check "--help shows the usage on standard output" grep -q '^Usage: Tintarama --count N' "$out"
e2e_check "--help names the exit codes" grep -q '^Exit status: 0 done' "$out"
e2e_expect_eq "standard error of --help" "" "$(cat "$err")"
run --version
e2e_expect_eq "--version" "0 Tintarama 1.0.0" "$status $(tr -d '\r' <"$out")"

# ------------------------------------------- stopped mid-run, on a terminal --
# The terminal holds the program's output back from the start, so that it
# waits at its first line of progress, after 0.bmp; then the key or the
# signal, then the output goes on.
stops=("^C 130 SIGINT")
[[ "${launch[0]}" == wine ]] || stops+=("SIGTERM 143 SIGTERM" "SIGHUP 129 SIGHUP") # wine ends at SIGTERM itself
for stop in "${stops[@]}"; do
    read -r keys expected name <<<"$stop"
    place="$E2E_TMP/stopped by $name"
    mkdir "$place"
    status=0
    (cd "$E2E_APP_DIR" && exec env -u DISPLAY -u WAYLAND_DISPLAY python3 "$here/lib/on_terminal.py" \
        "$E2E_TMP/terminal" "$out" --hold-until "$place/794365902output/0.bmp" "$E2E_PICTURE_BYTES" "$keys" -- \
        "${launch[@]}" --count 20000 --seed 0x12345678 --into "$(windows_path "$place")") </dev/null 2>"$err" ||
        status=$?
    e2e_expect_eq "exit status after $keys" "$expected" "$status"
    shown=$(tr -d '\r' <"$E2E_TMP/terminal" | sed 's/\x1b\[[0-9;?]*[A-Za-z]//g' | tr -d '\n')
    e2e_log "the terminal showed: $shown"
    e2e_check "a line of progress on the terminal" grep -q '1 of 20001 pictures, 0%, [0-9]* pictures/s' <<<"$shown"
    written=$(sed -n 's/.*Tintarama: stopped by '"$name"': \([0-9]*\) of 20001 pictures written in .*/\1/p' <<<"$shown")
    [[ -n "$written" ]] || e2e_fail "no line telling how many pictures were written"
    [[ "${launch[0]}" == wine ]] || e2e_expect_eq "pictures written before the stop" 1 "$written"
    e2e_check "exactly $written whole pictures" python3 "$here/lib/pictures.py" "$place/794365902output" \
        $((written - 1)) 0x12345678
done

# ----------------------------------------------- given no options: the window --
if [[ "${launch[0]}" == wine ]]; then
    # Wine's server and its helpers, started with no display, would show no
    # window: the window program starts with a server of its display's.
    timeout 30 wineserver -k </dev/null >/dev/null 2>&1 || true
    timeout 30 wineserver -w </dev/null >/dev/null 2>&1 || true
fi
e2e_start_desktop
# The launcher starts the window program in its place; the companion under
# wine beside it, and ends: the window's process is then the one its window
# names.
e2e_start_program
if [[ $kind == companion ]]; then
    e2e_wait_program_exit 60
    e2e_expect_eq "exit code of the command that started the window" 0 "$E2E_APP_STATUS"
    any_window() { xdotool search --all --onlyvisible --name "$E2E_MAIN_TITLE_PATTERN" 2>/dev/null | head -n 1; }
    window_shown() { [[ -n "$(any_window)" ]]; }
    e2e_wait_until 90 "the window program's window" window_shown
    E2E_APP_PID=$(xdotool getwindowpid "$(any_window)")
fi
E2E_MAIN_WINDOW=$(e2e_wait_window "$E2E_MAIN_TITLE_PATTERN" 90)
e2e_wait_until 30 "the window manager to frame window $E2E_MAIN_WINDOW" e2e_frame_known "$E2E_MAIN_WINDOW"
e2e_activate "$E2E_MAIN_WINDOW"
e2e_request_close
e2e_wait_until 60 "the window to close" e2e_window_gone "$E2E_MAIN_WINDOW"
if [[ $kind == companion ]]; then
    e2e_wait_until 60 "the window program to end" e2e_program_gone # no child of this shell: no status
    E2E_APP_PID=
else
    e2e_wait_program_exit 60
    e2e_expect_eq "exit code" 0 "$E2E_APP_STATUS"
fi
e2e_log "ok: with no options, the window"
