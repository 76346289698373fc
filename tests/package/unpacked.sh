#!/usr/bin/env bash
# The archive as a user meets it: unpacked into a folder whose path holds
# blanks and non-ASCII letters, added to the menu with install-launcher.sh,
# started by the Exec line of its menu entry from the home folder. Tintarama
# checks the system and becomes the window program, Tintarama.bin, which
# loads Qt's libraries and plugins from the unpacked folder only, shows its
# window at its size in the Tahoma it brings, and takes the keyboard: the
# count "$5" (Shift for the sign) typed over the start text, Tab to Generate
# and Return write six pictures, exact to the byte, into a new folder beside
# the unpacked program; Alt+F4 ends it with 0 and nothing on its standard
# error. Afterwards uninstall-launcher.sh leaves the home folder as it found
# it.
# From a script, with no display, the unpacked Tintarama runs the command
# itself and maps no Qt library.
# Usage: unpacked.sh ARCHIVE
source "$(dirname "$0")/../e2e/lib.sh"
source "$(dirname "$0")/home.sh"
archive=$1
here=$(cd "$(dirname "$0")" && pwd)
id=example.tintarama.Tintarama

e2e_require_tools /usr/bin/python3
place="$E2E_TMP/Mes programmes/Tintarama téléchargé ✓"
mkdir -p "$place"
tar -C "$place" -xzf "$archive"
unpacked=("$place"/Tintarama-*/)
unpacked=${unpacked[0]%/}
e2e_log "unpacked into $unpacked"

home="$E2E_TMP/home"
mkdir -p "$home"
home_before=$(home_snapshot "$home")

HOME="$home" XDG_DATA_HOME= bash "$unpacked/install-launcher.sh"
entry="$home/.local/share/applications/$id.desktop"
mapfile -d '' -t command < <(/usr/bin/python3 "$here/desktop_exec.py" "$entry")
e2e_expect_eq "the Exec line" "$unpacked/Tintarama" "${command[*]}"

e2e_start_desktop
# As a launcher starts it: from the home folder, with no arguments.
E2E_APP_DIR=$unpacked
E2E_APP_EXE=${command[0]}
(cd "$home" && HOME="$home" exec env --default-signal=INT,QUIT "${command[@]}") </dev/null \
    >"$E2E_TMP/app.stdout" 2>"$E2E_TMP/app.stderr" &
E2E_APP_PID=$!
E2E_MAIN_WINDOW=$(e2e_wait_window "$E2E_MAIN_TITLE_PATTERN" 90)
e2e_wait_until 30 "the window manager to frame the window" e2e_frame_known "$E2E_MAIN_WINDOW"
e2e_log "ok: the window appeared: '$(e2e_window_title "$E2E_MAIN_WINDOW")'"
read -r _ _ client_width client_height <<<"$(e2e_client_geometry "$E2E_MAIN_WINDOW")"
e2e_expect_eq "client area" "${E2E_CLIENT_WIDTH}x${E2E_CLIENT_HEIGHT}" "${client_width}x${client_height}"

# The Tintarama started has become the window program beside it, with the
# command line it was given.
e2e_expect_eq "the running program" "$unpacked/Tintarama.bin" "$(readlink "/proc/$E2E_APP_PID/exe")"
e2e_expect_eq "its command line" "$unpacked/Tintarama" "$(tr '\0' ' ' <"/proc/$E2E_APP_PID/cmdline" | sed 's/ $//')"

# Every Qt library and plugin mapped into the program is the unpacked one.
mapped=$(sed -n 's|^[^/]*\(/.*\)$|\1|p' "/proc/$E2E_APP_PID/maps" | sort -u)
qt_files=$(grep -E '/libQt6[^/]*\.so|/plugins/' <<<"$mapped" || true)
e2e_check "Qt's libraries are mapped" grep -q '/libQt6Core\.so' <<<"$qt_files"
e2e_check "the xcb platform plugin is mapped" grep -q '/platforms/libqxcb\.so' <<<"$qt_files"
foreign=$(grep -vF "$unpacked/" <<<"$qt_files" || true)
[[ -z "$foreign" ]] || e2e_fail "Qt files from outside the unpacked folder: $foreign"
e2e_log "ok: all $(grep -c . <<<"$qt_files") Qt files mapped come from the unpacked folder"
# The window's font is the Tahoma that came with it (FreeType maps the file it draws from).
e2e_expect_eq "Tahoma mapped" "$unpacked/fonts/tahoma.ttf" "$(grep -i '/tahoma\.ttf$' <<<"$mapped")"
e2e_log "from the system: $(grep -vF "$unpacked/" <<<"$mapped" | grep '\.so' | xargs -r -n 1 basename | tr '\n' ' ')"

e2e_start_run_by_keys '$5'
folder=$(e2e_new_folder)
e2e_wait_until 120 "$folder to hold 0.bmp..5.bmp" e2e_folder_reached "$folder" 5
e2e_key alt+F4
e2e_wait_program_exit 60
e2e_expect_eq "exit code" 0 "$E2E_APP_STATUS"
e2e_check_exact_pictures "$folder" 5
e2e_expect_eq "the program's standard error" "" "$(cat "$E2E_TMP/app.stderr")"
e2e_expect_eq "output folders in the home folder" "" "$(find "$home" -maxdepth 1 -name '*output')"

HOME="$home" XDG_DATA_HOME= bash "$unpacked/uninstall-launcher.sh"
expect_home "the home after uninstall-launcher.sh" "$home_before" "$home"
e2e_check "the pictures stay" test -f "$unpacked/$folder/5.bmp"

# From a script: no display, the folder printed, the pictures byte for byte,
# and nothing of Qt's loaded (the launcher runs the command itself).
scripted="$E2E_TMP/from a script"
mkdir "$scripted"
status=0
(cd "$home" && exec env -u DISPLAY -u WAYLAND_DISPLAY LD_DEBUG=files "$unpacked/Tintarama" --count 5 \
    --seed 0x12345678 --into "$scripted") </dev/null >"$E2E_TMP/script.stdout" 2>"$E2E_TMP/script.stderr" || status=$?
e2e_expect_eq "the command's exit status" 0 "$status"
e2e_expect_eq "the path it printed" "$scripted/794365902output" "$(cat "$E2E_TMP/script.stdout")"
e2e_check "its pictures, byte for byte" /usr/bin/python3 "$here/../e2e/lib/pictures.py" "$scripted/794365902output" 5 \
    0x12345678
e2e_expect_eq "libraries the loader opened for it (LD_DEBUG, none in a static program)" 0 \
    "$(grep -c 'file=' "$E2E_TMP/script.stderr" || true)"
