#!/usr/bin/env bash
# What a blind user hears: Debian's screen reader, Orca, on the real program,
# with its speech read from its debug log. The window by its caption, the
# count field by its label with its whole text (at start-up, after typing,
# when the focus comes back, and when the user asks for the line): "200",
# one character, no text, blanks, letters beyond ASCII, a text longer than
# the box shows; the button; the bar by its name and value, reached with the
# arrow keys, and its value after a run; an error box as an alert with its
# caption, its whole message and its OK button; the focus back on Generate
# after OK.
# Runs on a private session bus with its own accessibility bus; Orca in a
# session of its own, speaking through speech-dispatcher into ALSA's null
# device, its debug log written through a terminal, which makes it write
# each line at once.
# With late_bus, only the start-up, with the accessibility bus's address
# given to the program only once its window is up and active, as a slow
# session bus may give it: what it said in the meantime must still be heard.
# With xft_dpi DPI, all of it on a desktop that asks for text at DPI (Xft.dpi),
# which Qt scales the window for: what Orca says is the same.
# Usage: screen_reader.sh PROGRAM [SCREEN-TOOL [late_bus | xft_dpi DPI]]
if [[ -z "${TINTARAMA_E2E_PRIVATE_BUS:-}" ]]; then
    TINTARAMA_E2E_PRIVATE_BUS=1 exec dbus-run-session -- bash "$0" "$@"
fi
source "$(dirname "$0")/lib.sh"
program=$1 mode=${3:-}
here=$(cd "$(dirname "$0")" && pwd)

e2e_require_tools orca script speech-dispatcher setsid /usr/bin/python3
e2e_start_desktop
[[ $mode != xft_dpi ]] || e2e_set_xft_dpi "$4"
if [[ $mode == late_bus ]]; then
    bus_held=$E2E_TMP/bus-held
    /usr/bin/python3 "$here/held_a11y_bus.py" "$E2E_TMP/hold-bus" "$bus_held" >"$E2E_TMP/held-bus.out" 2>&1 &
    E2E_HELPER_PIDS+=($!)
    e2e_wait_until 30 "the held accessibility bus to be up" grep -qx ready "$E2E_TMP/held-bus.out"
fi
# The accessibility bus, up before any program starts, as on a desktop.
/usr/bin/python3 "$here/atspi_tree.py" 0 >/dev/null 2>"$E2E_TMP/atspi.log" ||
    e2e_fail "no accessibility bus: $(tail -n 5 "$E2E_TMP/atspi.log")"

export HOME=$E2E_TMP/home
mkdir -p "$HOME/.config/speech-dispatcher"
printf '%s\n' 'pcm.!default { type null }' >"$HOME/.asoundrc"
printf '%s\n' 'AudioOutputMethod "alsa"' 'AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"' \
    'DefaultModule espeak-ng' >"$HOME/.config/speech-dispatcher/speechd.conf"

# Orca will not start while another Orca of the same user runs, even one
# that has ended and not yet been reaped: one such test at a time (the
# sanitizers' pass runs this test beside the plain one), each after the
# last one's Orca is gone.
no_orca_of_this_user() { ! pgrep -u "$(id -u)" -x orca >/dev/null; }
exec {orca_lock}>"/tmp/tintarama-e2e-orca.$(id -u).lock"
flock "$orca_lock"
e2e_wait_until 60 "no other Orca of this user" no_orca_of_this_user

speech=$E2E_TMP/orca.log
setsid script -qfc "exec orca --debug-file=/dev/stdout" "$speech" </dev/null >"$E2E_TMP/orca.out" 2>&1 {orca_lock}>&- &
orca_session=$!
# Orca's session, and the speech-dispatcher Orca started, which serves this
# test's runtime folder alone.
stop_speech()
{
    local tries
    kill -TERM -- "-$orca_session" 2>/dev/null
    pkill -TERM -f -- "--socket-path $XDG_RUNTIME_DIR/speech-dispatcher/" 2>/dev/null
    for ((tries = 0; tries < 50; tries++)); do
        pgrep -s "$orca_session" >/dev/null || pgrep -f -- "$XDG_RUNTIME_DIR/speech-dispatcher/" >/dev/null ||
            return 0
        sleep 0.1
    done
    kill -KILL -- "-$orca_session" 2>/dev/null
    pkill -KILL -f -- "--socket-path $XDG_RUNTIME_DIR/speech-dispatcher/" 2>/dev/null
    return 0
}
E2E_CLEANUPS+=(stop_speech)

# heard: what Orca has spoken, an utterance a line.
heard()
{
    sed -n "s/^.* - SPEECH OUTPUT: '\\(.*\\)' *\\[\\{0,1\\}{.*\$/\\1/p" "$speech"
}
# heard_in_order FROM UTTERANCE...: each UTTERANCE spoken, in this order,
# after the first FROM utterances; an UTTERANCE of several lines is heard as
# any one of them.
heard_in_order()
{
    local from=$1 expected
    shift
    local -a said
    mapfile -t said < <(heard | tail -n "+$((from + 1))")
    local index=0
    for expected in "$@"; do
        while ((index < ${#said[@]})) && [[ $'\n'"$expected"$'\n' != *$'\n'"${said[index]}"$'\n'* ]]; do
            index=$((index + 1))
        done
        ((index < ${#said[@]})) || return 1
        index=$((index + 1))
    done
}
mark() { heard | wc -l; }
# expect_heard WHAT FROM UTTERANCE...: waits until Orca has said them.
expect_heard()
{
    local what=$1 from=$2
    shift 2
    local deadline=$((SECONDS + 60))
    until heard_in_order "$from" "$@"; do
        if ((SECONDS >= deadline)); then
            e2e_log "---- what Orca said ----"
            heard | tail -n "+$((from + 1))" >&2
            e2e_fail "$what: Orca did not say$(printf " '%s'" "${@//$'\n'/"' or '"}")"
        fi
        sleep 0.1
    done
    e2e_log "ok: $what:$(printf " '%s'" "${@//$'\n'/"' or '"}")"
}

# press_and_hear KEY WHAT UTTERANCE...: KEY pressed, then Orca says them.
press_and_hear()
{
    local key=$1 what=$2 from
    shift 2
    from=$(mark)
    e2e_key "$key"
    expect_heard "$what" "$from" "$@"
}

expect_heard "Orca is up" 0 "Screen reader on."
e2e_install_program "$program"
from=$(mark)
[[ $mode != late_bus ]] || : >"$E2E_TMP/hold-bus"
e2e_start_program
E2E_MAIN_WINDOW=$(e2e_wait_window "$E2E_MAIN_TITLE_PATTERN" 90)
e2e_activate "$E2E_MAIN_WINDOW"
if [[ $mode == late_bus ]]; then
    e2e_wait_until 60 "the program to ask for the accessibility bus" test -e "$bus_held"
    rm "$E2E_TMP/hold-bus"
fi
expect_heard "the window and the field at start-up" "$from" \
    "tintarama.example - Tintarama frame." "Generate Bitmaps: text." "200 selected."
if [[ $mode == late_bus ]]; then
    e2e_key alt+F4
    e2e_wait_program_exit 60
    e2e_expect_eq "exit code" 0 "$E2E_APP_STATUS"
    exit 0
fi

press_and_hear Tab "the button" "Generate push button."
press_and_hear Right "the bar, reached with an arrow key" "Progress 0 percent."

# field_holds TEXT: the field holds TEXT, as the accessibility bus tells.
field_holds()
{
    /usr/bin/python3 "$here/atspi_tree.py" "$E2E_APP_PID" >"$E2E_TMP/tree" 2>>"$E2E_TMP/atspi.log"
    grep -qxF "    text \"Generate Bitmaps:\" text=\"$1\" labelled-by=\"Generate Bitmaps:\"" "$E2E_TMP/tree"
}
# enter_count HOW TEXT: from the button back to the field, TEXT typed over
# its text (HOW=typed; the text erased, for none) or set through the
# accessibility bus (HOW=set), as dictation or a braille display's keys set
# it. (xdotool types a letter the keyboard lacks by remapping a key for a
# moment, which Qt, holding each key for the screen reader first, may read
# only after the key is mapped back.)
enter_count()
{
    press_and_hear shift+Tab "back in the field" "Generate Bitmaps: text."
    if [[ $1 == set ]]; then
        /usr/bin/python3 "$here/atspi_tree.py" "$E2E_APP_PID" --set-text "$2" >/dev/null 2>>"$E2E_TMP/atspi.log" ||
            e2e_fail "could not set the field's text: $(tail -n 3 "$E2E_TMP/atspi.log")"
    elif [[ -n "$2" ]]; then
        e2e_type "$2"
    else
        e2e_key BackSpace
    fi
    # With a screen reader Qt hands each key to it before the field, and
    # lets a click through at once: what follows waits for the text.
    local deadline=$((SECONDS + 60))
    until field_holds "$2"; do
        if ((SECONDS >= deadline)); then
            e2e_dump_file "$E2E_TMP/tree" "the accessible tree last read"
            e2e_dump_file "$E2E_TMP/atspi.log" "atspi_tree.py's errors"
            e2e_fail "the field does not hold '$2'"
        fi
        sleep 0.1
    done

}

# The field read whole, whatever it holds: the focus away and back, then
# the line it stands on as Orca reads it (the keypad's 8), with the label.
# (An empty field Orca calls there by its name; a text longer than the box
# it reads after the label or, scrolled past the box's left edge, before it.)
press_and_hear Left "back on the button" "Generate push button."
for entry in "typed 5" "typed " "typed   1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20" \
    "set Größe: 5 €" "set ½" "typed 0x1F"; do
    how=${entry%% *} count=${entry#* }
    enter_count "$how" "$count"
    press_and_hear Tab "on the button" "Generate push button."
    if [[ -n "$count" ]]; then
        press_and_hear shift+Tab "the field holding '$count', the focus back" \
            "Generate Bitmaps: text." "$count selected."
    else
        press_and_hear shift+Tab "the empty field, the focus back" "Generate Bitmaps: text."
    fi
    line="Generate Bitmaps: ${count:-Generate Bitmaps:}"
    ((${#count} < 20)) || line+=$'\n'"$count Generate Bitmaps:"
    press_and_hear KP_Up "the line of '$count' as Orca reads it" "$line"
    press_and_hear Tab "on the button" "Generate push button."
done

# A run: the bar's value once it is done.
enter_count typed 5
e2e_click_generate
folder=$(e2e_new_folder)
e2e_wait_until 120 "$folder to hold 0.bmp..5.bmp" e2e_folder_reached "$folder" 5
press_and_hear Right "the bar after the run" "Progress 100 percent."
press_and_hear Left "back on the button" "Generate push button."

# An error box, and the focus back on Generate after OK.
enter_count typed abc
from=$(mark)
e2e_click_generate
box=$(e2e_wait_window '^Tintarama$' 60)
expect_heard "the error box's button, which has the focus" "$from" "OK push button."
# Orca presents a new box as it comes ("alert Tintarama." and the message),
# unless the focus on its button reaches Orca first, as it may under load;
# what the box is, its caption and its message as the user asks for them:
# Orca+KP_Enter speaks the window's title, the flat review's line above the
# button holds the message; the bus tells the box's role.
e2e_check "the box is an alert captioned Tintarama" grep -qxF '  alert "Tintarama"' \
    <(/usr/bin/python3 "$here/atspi_tree.py" "$E2E_APP_PID" 2>>"$E2E_TMP/atspi.log")
press_and_hear Insert+KP_Enter "the box's caption" "Tintarama"
press_and_hear KP_Home "the box's message" "''abc'' is not a valid integer value."
from=$(mark)
e2e_key Return
e2e_wait_until 30 "the box to close" e2e_window_gone "$box"
expect_heard "the focus back on the button" "$from" "Generate push button."
e2e_key alt+F4
e2e_wait_program_exit 60
e2e_expect_eq "exit code" 0 "$E2E_APP_STATUS"
