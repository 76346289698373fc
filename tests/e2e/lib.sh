# Shared by the end-to-end scripts: a private X server with icewm, the program
# copied into a fresh folder and started from there, window facts read with
# xwininfo/xprop/xdotool, bounded polling, and teardown of everything on exit.
# Source it with: source "$(dirname "$0")/lib.sh"
set -euo pipefail

readonly E2E_SCREEN_WIDTH=1280
readonly E2E_SCREEN_HEIGHT=800
readonly E2E_MAIN_TITLE_PATTERN=' - Tintarama$'

E2E_NAME=${E2E_NAME:-$(basename "$0" .sh)}

e2e_read_table()
{
    # e2e_read_table HEADER NAME VARIABLE...: sets each VARIABLE to the next
    # number that the constant NAME of the C++ tests' HEADER (below tests/) is
    # initialised with, "NAME = N;" or "NAME{A, B};"; stops the script when it
    # cannot.
    local header name=$2 found
    header="$(dirname "${BASH_SOURCE[0]}")/../$1"
    shift 2
    found=$(sed -n -E "s/^inline constexpr [[:alnum:]_:]+ $name( = |\{)([0-9]+(, [0-9]+)*)\}?;$/\2/p" "$header" |
        tr -d ,) || true
    local -a numbers
    read -r -a numbers <<<"$found"
    if ((${#numbers[@]} != $#)); then
        printf '[%s] FAIL: no %s with %d number(s) in %s\n' "$E2E_NAME" "$name" $# "$header" >&2
        exit 1
    fi
    local variable at=0
    for variable; do
        printf -v "$variable" '%s' "${numbers[at++]}"
    done
}

# The window's client area and the size of a picture file, as the C++ tests
# have them.
e2e_read_table app/Form1Table.h kForm1ClientSize E2E_CLIENT_WIDTH E2E_CLIENT_HEIGHT
e2e_read_table gen/PictureFile.h kPictureFileSize E2E_PICTURE_BYTES
readonly E2E_CLIENT_WIDTH E2E_CLIENT_HEIGHT E2E_PICTURE_BYTES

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

# ---------------------------------------------------------------- X server --

e2e_display_number_written() { [[ -s "$E2E_TMP/display" ]] && grep -q '^[0-9]' "$E2E_TMP/display"; }

e2e_start_x()
{
    e2e_require_tools Xvfb xdotool xwininfo xprop icewm
    # -displayfd picks a free display and reports it once the server accepts clients.
    Xvfb -displayfd 3 -screen 0 "${E2E_SCREEN_WIDTH}x${E2E_SCREEN_HEIGHT}x24" \
        -dpi 96 -nolisten tcp -noreset 3>"$E2E_TMP/display" >"$E2E_TMP/xvfb.log" 2>&1 &
    E2E_XVFB_PID=$!
    e2e_wait_until 30 "Xvfb to report its display" e2e_display_number_written
    export DISPLAY=":$(head -n 1 "$E2E_TMP/display")"
    # The program must pick the X11 platform itself, as on a user's desktop, with
    # no scaling or style forced on it from the caller's environment.
    unset QT_QPA_PLATFORM WAYLAND_DISPLAY QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS \
        QT_ENABLE_HIGHDPI_SCALING QT_FONT_DPI QT_STYLE_OVERRIDE
    export XDG_RUNTIME_DIR="$E2E_TMP/runtime"
    mkdir -m 700 "$XDG_RUNTIME_DIR"
    e2e_log "Xvfb on $DISPLAY"
}

# ---------------------------------------------------------- window manager --

e2e_root_property() { xprop -root "$1" 2>/dev/null | sed -n 's/^[^=]*= *//p'; }

# Prints "x y width height" of the work area of desktop 0.
e2e_work_area()
{
    e2e_root_property _NET_WORKAREA | tr -d ',' | awk '{ print $1, $2, $3, $4 }'
}

e2e_wm_ready()
{
    # Ready once icewm announces itself and its taskbar has taken its part of the screen.
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id # 0x" || return 1
    local area
    area=$(e2e_work_area)
    [[ -n "$area" ]] || return 1
    local height
    height=$(awk '{ print $4 }' <<<"$area")
    ((height > 0 && height < E2E_SCREEN_HEIGHT))
}

e2e_start_wm()
{
    # e2e_start_wm [bottom|top]: where the taskbar sits.
    local taskbar_side=${1:-bottom}
    local at_top=0
    [[ "$taskbar_side" == top ]] && at_top=1
    local config="$E2E_TMP/icewm"
    mkdir -p "$config"
    cat >"$config/preferences" <<EOF
ShowTaskBar=1
TaskBarAtTop=$at_top
TaskBarAutoHide=0
TaskBarShowClock=0
TaskBarShowAPMStatus=0
TaskBarShowCPUStatus=0
TaskBarShowMEMStatus=0
TaskBarShowNetStatus=0
TaskBarShowMailboxStatus=0
TaskBarEnableSystemTray=0
TaskBarShowWorkspaces=0
ClickToFocus=1
FocusOnMap=1
FocusOnMapTransient=1
ShowPopupsAbovePointer=0
${E2E_ICEWM_PREFERENCES:-}
EOF
    # The theme's title-bar buttons beyond the window menu and close, minimize and
    # maximize are icewm's own additions (depth, roll up, hide): keep them out.
    printf '%s\n' 'TitleButtonsLeft="s"' 'TitleButtonsRight="xmi"' >"$config/prefoverride"
    : >"$config/startup"
    ICEWM_PRIVCFG="$config" HOME="$E2E_TMP" icewm --config="$config/preferences" \
        </dev/null >"$E2E_TMP/icewm.log" 2>&1 &
    E2E_WM_PID=$!
    e2e_wait_until 30 "icewm to manage the screen" e2e_wm_ready
    e2e_log "icewm ready, taskbar at the $taskbar_side, work area $(e2e_work_area)"
}

e2e_start_desktop()
{
    e2e_start_x
    e2e_start_wm "$@"
}

# ----------------------------------------------------------------- program --

e2e_install_program()
{
    # e2e_install_program PROGRAM [NAME]: copies the program, named NAME if given,
    # into a fresh folder: it writes its output beside itself.
    local source=$1 name=${2:-$(basename "$1")}
    [[ -x "$source" ]] || e2e_fail "no program at $source"
    E2E_APP_DIR=$(mktemp -d "$E2E_TMP/app.XXXXXX")
    cp "$source" "$E2E_APP_DIR/$name"
    E2E_APP_EXE="$E2E_APP_DIR/$name"
}

e2e_start_program()
{
    # e2e_start_program [ENV-OPTIONS...]: started as a user would from a launcher,
    # with no arguments and no standard input. A launcher leaves every signal at its
    # default, while a script's background job would ignore SIGINT.
    (cd "$E2E_APP_DIR" && exec env --default-signal=INT,QUIT "$@" "$E2E_APP_EXE") </dev/null \
        >"$E2E_TMP/app.stdout" 2>"$E2E_TMP/app.stderr" &
    E2E_APP_PID=$!
    E2E_APP_STATUS=
    e2e_log "started $(basename "$E2E_APP_EXE") as pid $E2E_APP_PID"
}

e2e_program_running() { kill -0 "$E2E_APP_PID" 2>/dev/null; }

e2e_program_gone() { ! e2e_program_running; }

e2e_wait_program_exit()
{
    # e2e_wait_program_exit SECONDS: waits for the end and stores the exit code in E2E_APP_STATUS.
    e2e_wait_until "$1" "the program to end" e2e_program_gone
    local status=0
    wait "$E2E_APP_PID" || status=$?
    E2E_APP_PID=
    E2E_APP_STATUS=$status
}

# ----------------------------------------------------------------- windows --

e2e_find_windows()
{
    # e2e_find_windows TITLE_REGEX: visible windows of the program with a matching title.
    xdotool search --all --onlyvisible --pid "$E2E_APP_PID" --name "$1" 2>/dev/null || true
}

e2e_wait_window()
{
    # e2e_wait_window TITLE_REGEX SECONDS: prints the one window id once it is viewable.
    # (A search can come back empty while other windows come and go, so the ids
    # are taken from the search that found them.)
    local pattern=$1 limit=${2:-60} ids
    local deadline=$((SECONDS + limit))
    until ids=$(e2e_find_windows "$pattern") && [[ -n "$ids" ]]; do
        ((SECONDS < deadline)) || e2e_fail "gave up after ${limit}s waiting for a window titled /$pattern/"
        sleep 0.1
    done
    if (($(wc -l <<<"$ids") != 1)); then
        e2e_fail "expected one window titled /$pattern/, found: $(tr '\n' ' ' <<<"$ids")"
    fi
    printf '%s\n' "$ids"
}

e2e_visible_window_count()
{
    # e2e_visible_window_count COUNT: the program shows exactly COUNT windows.
    (($(xdotool search --all --onlyvisible --pid "$E2E_APP_PID" --name . 2>/dev/null | wc -l) == $1))
}

e2e_window_viewable() { xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable'; }

e2e_window_title() { xdotool getwindowname "$1"; }

# Prints "x y width height" of the client area, x and y on the screen.
e2e_client_geometry()
{
    local info
    info=$(xwininfo -id "$1")
    awk -F: '
        /Absolute upper-left X/ { x = $2 + 0 }
        /Absolute upper-left Y/ { y = $2 + 0 }
        /^ *Width/ { w = $2 + 0 }
        /^ *Height/ { h = $2 + 0 }
        END { print x, y, w, h }' <<<"$info"
}

# Prints "left right top bottom" of the frame the window manager put around the window.
e2e_frame_extents()
{
    xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/^[^=]*= *//p' | tr -d ','
}

e2e_frame_known() { [[ -n "$(e2e_frame_extents "$1")" ]]; }

# Prints "x y width height" of the window with its frame.
e2e_outer_geometry()
{
    local client frame
    client=$(e2e_client_geometry "$1")
    frame=$(e2e_frame_extents "$1")
    awk -v c="$client" -v f="$frame" 'BEGIN {
        split(c, g, " "); split(f, e, " ")
        print g[1] - e[1], g[2] - e[3], g[3] + e[1] + e[2], g[4] + e[3] + e[4] }'
}

e2e_window_property() { xprop -id "$1" "$2" 2>/dev/null; }

e2e_activate()
{
    # Gives the window the keyboard focus and waits until the window manager agrees.
    local window=$1
    timeout 10 xdotool windowactivate --sync "$window" >/dev/null 2>&1 ||
        timeout 10 xdotool windowfocus --sync "$window" >/dev/null 2>&1 || true
    e2e_wait_until 20 "window $window to be active" e2e_is_active "$window"
}

e2e_is_active() { [[ "$(xdotool getactivewindow 2>/dev/null)" == "$1" ]]; }

e2e_click_client()
{
    # e2e_click_client WINDOW X Y: a left click at a point of the client area.
    xdotool mousemove --window "$1" "$2" "$3" click 1
}

e2e_type()
{
    # Types into the focused control, a key at a time.
    xdotool type --delay 30 -- "$1"
}

e2e_key() { xdotool key --delay 30 "$@"; }

e2e_grab()
{
    # e2e_grab TOOL FILE X Y W H
    "$1" grab "$2" "$3" "$4" "$5" "$6"
}

# ----------------------------------------------------------------- folders --

# Output folders beside the program, one a line.
e2e_output_folders()
{
    find "$E2E_APP_DIR" -mindepth 1 -maxdepth 1 -type d -name '*output' -printf '%f\n' | sort
}

e2e_folder_count() { e2e_output_folders | grep -c . || true; }

e2e_has_folders() { (($(e2e_folder_count) >= $1)); }

e2e_picture_count() { find "$E2E_APP_DIR/$1" -maxdepth 1 -type f -name '*.bmp' | wc -l; }

e2e_folder_holds() { (($(e2e_picture_count "$1") >= $2)); }

e2e_check_folder_name()
{
    [[ "$1" =~ ^(0|[1-9][0-9]{0,8})output$ ]] || e2e_fail "folder name '$1' is not a random number followed by 'output'"
}

e2e_check_pictures()
{
    # e2e_check_pictures FOLDER LAST: exactly 0.bmp..LAST.bmp, each a whole BMP file.
    local folder=$1 last=$2 dir="$E2E_APP_DIR/$1"
    local expected actual
    expected=$(seq 0 "$last" | sed 's/$/.bmp/' | sort)
    actual=$(find "$dir" -mindepth 1 -maxdepth 1 -printf '%f\n' | sort)
    if [[ "$expected" != "$actual" ]]; then
        e2e_fail "$folder holds $(grep -c . <<<"$actual" || true) entries, not exactly 0.bmp..$last.bmp"
    fi
    e2e_check_whole_pictures "$folder"
    e2e_log "ok: $folder holds exactly 0.bmp..$last.bmp, each $E2E_PICTURE_BYTES bytes starting with BM"
}

e2e_check_whole_pictures()
{
    # Every picture in FOLDER is complete: the right size and the BMP signature.
    local dir="$E2E_APP_DIR/$1"
    local wrong
    wrong=$(find "$dir" -mindepth 1 -maxdepth 1 ! -size "${E2E_PICTURE_BYTES}c" -printf '%f %s\n' | head -n 5)
    [[ -z "$wrong" ]] || e2e_fail "pictures of the wrong size in $1: $wrong"
    local file
    while IFS= read -r -d '' file; do
        local signature=
        IFS= read -r -n 2 signature <"$file" || true
        [[ "$signature" == BM ]] || e2e_fail "$file does not start with BM"
    done < <(find "$dir" -mindepth 1 -maxdepth 1 -type f -print0)
}

# ------------------------------------------------------------- message boxes --

e2e_new_selection()
{
    # e2e_new_selection TOOL PREVIOUS: prints the primary selection once it is
    # non-empty and differs from PREVIOUS; prints nothing if it does not within 1.5 s.
    local tool=$1 previous=$2 text
    local deadline=$((${EPOCHREALTIME/./} + 1500000))
    while ((${EPOCHREALTIME/./} < deadline)); do
        text=$("$tool" selection 2>/dev/null || true)
        text=${text%$'\r'}
        if [[ -n "$text" && "$text" != "$previous" ]]; then
            printf '%s' "$text"
            return 0
        fi
        sleep 0.05
    done
}

e2e_read_box_text()
{
    # e2e_read_box_text TOOL WINDOW: prints a message box's text.
    # The box's label lets the mouse select its text. A triple click selects one
    # line and offers it as the X primary selection: probe downwards for the first
    # line (staying above the buttons at the bottom), then triple click there again
    # and drag to the bottom, which extends the selection line by line to the end.
    local tool=$1 window=$2 width height
    read -r _ _ width height <<<"$(e2e_client_geometry "$window")"
    local x=$((width / 2)) before first= all y
    before=$("$tool" selection 2>/dev/null || true)
    for ((y = 6; y < height - 40; y += 5)); do
        sleep 0.5 # longer than a double click, so every probe starts a new triple click
        xdotool mousemove --window "$window" "$x" "$y" click --repeat 3 --delay 60 1
        first=$(e2e_new_selection "$tool" "${before%$'\r'}")
        [[ -z "$first" ]] || break
    done
    [[ -n "$first" ]] || return 0
    sleep 0.5
    xdotool mousemove --window "$window" $((x + 2)) "$y" click --repeat 2 --delay 60 1 \
        mousedown 1 mousemove --window "$window" $((x + 2)) $((height - 2)) sleep 0.2 mouseup 1
    all=$(e2e_new_selection "$tool" "$first")
    printf '%s\n' "${all:-$first}"
}

e2e_check_box_modal()
{
    # e2e_check_box_modal TOOL BOX OWNER: the box holds its owner's input.
    e2e_check "the box is modal" grep -q _NET_WM_STATE_MODAL <<<"$(e2e_window_property "$2" _NET_WM_STATE)"
}

# ------------------------------------------------------------ main window --

# Points in the main window's client area, at 96 dots per inch.
readonly E2E_GENERATE_X=117 E2E_GENERATE_Y=82 # middle of the Generate button

e2e_open_main_window()
{
    # e2e_open_main_window PROGRAM [NAME]: installs and starts it, waits for its
    # window to be mapped, framed and active; sets E2E_MAIN_WINDOW.
    e2e_install_program "$@"
    e2e_start_program
    E2E_MAIN_WINDOW=$(e2e_wait_window "$E2E_MAIN_TITLE_PATTERN" 90)
    e2e_wait_until 30 "the window manager to frame window $E2E_MAIN_WINDOW" e2e_frame_known "$E2E_MAIN_WINDOW"
    e2e_activate "$E2E_MAIN_WINDOW"
    e2e_log "main window $E2E_MAIN_WINDOW: '$(e2e_window_title "$E2E_MAIN_WINDOW")'"
}

e2e_close_box_then_program()
{
    # e2e_close_box_then_program BOX: OK on the box, then Alt+F4 on the main
    # window; the program must end with exit code 0.
    e2e_activate "$1"
    e2e_key Return
    e2e_wait_until 30 "the box to close" e2e_window_gone "$1"
    e2e_activate "$E2E_MAIN_WINDOW"
    e2e_key alt+F4
    e2e_wait_program_exit 60
    e2e_expect_eq "exit code" 0 "$E2E_APP_STATUS"
}

e2e_click_generate() { e2e_click_client "$E2E_MAIN_WINDOW" "$E2E_GENERATE_X" "$E2E_GENERATE_Y"; }

e2e_start_run()
{
    # e2e_start_run COUNT: types COUNT over the selected start text and clicks Generate.
    e2e_activate "$E2E_MAIN_WINDOW"
    e2e_type "$1"
    e2e_click_generate
}

e2e_folder_reached()
{
    # e2e_folder_reached FOLDER LAST: at least LAST + 1 pictures are there, all whole.
    # (Whether there are more is for e2e_check_pictures once the program is idle.)
    local dir="$E2E_APP_DIR/$1"
    [[ -d "$dir" ]] || return 1
    (($(e2e_picture_count "$1") >= $2 + 1)) || return 1
    [[ -z "$(find "$dir" -mindepth 1 -maxdepth 1 ! -size "${E2E_PICTURE_BYTES}c" -print -quit)" ]]
}

e2e_new_folder()
{
    # e2e_new_folder KNOWN...: waits for a folder not among KNOWN and prints it.
    local folders folder
    e2e_wait_until 60 "a new output folder" e2e_has_folders $(($# + 1))
    folders=$(e2e_output_folders)
    for folder in "$@"; do
        folders=$(grep -vxF -- "$folder" <<<"$folders" || true)
    done
    (($(grep -c . <<<"$folders") == 1)) || e2e_fail "expected one new output folder, found: $(tr '\n' ' ' <<<"$folders")"
    e2e_check_folder_name "$folders"
    printf '%s\n' "$folders"
}

e2e_window_gone() { ! e2e_window_viewable "$1"; }

e2e_hex_id() { printf '0x%x' "$1"; }

e2e_transient_for()
{
    # Prints the owner window recorded in WM_TRANSIENT_FOR as a hex id, or nothing.
    xprop -id "$1" WM_TRANSIENT_FOR 2>/dev/null | sed -n 's/.*window id # *\(0x[0-9a-f]*\).*/\1/p'
}

# ------------------------------------------------------ timing-free checks --
# A run writes thousands of pictures a second, faster than a script can look.
# Instead of racing it, a test freezes the program (SIGSTOP) while it queues
# input behind the click that starts a run, so that input is handled by the run's
# first look at pending events; and it judges order afterwards from what the X
# server and the files record.

e2e_program_stopped()
{
    # Every thread of the program has stopped (SIGSTOP takes effect a moment later).
    local stat state
    for stat in /proc/"$E2E_APP_PID"/task/*/stat; do
        state=$(sed 's/.*) //' "$stat" 2>/dev/null) # after the name, which may hold blanks
        [[ "${state:0:1}" == [tT] ]] || return 1
    done
}

e2e_freeze()
{
    kill -STOP "$E2E_APP_PID"
    e2e_wait_until 10 "the program to stop" e2e_program_stopped
}

e2e_thaw() { kill -CONT "$E2E_APP_PID"; }

e2e_click_generate_again()
{
    # A second click, far enough from the first that the two are not a double click.
    e2e_click_client "$E2E_MAIN_WINDOW" $((E2E_GENERATE_X + 40)) "$E2E_GENERATE_Y"
}

e2e_watch_window()
{
    # e2e_watch_window WINDOW: logs the window's structure and property events,
    # each line stamped with the time it arrived, into $E2E_TMP/watch.log.
    local window=$1
    E2E_WATCH_LOG="$E2E_TMP/watch.log"
    stdbuf -oL xev -id "$window" -event structure -event property \
        > >(while IFS= read -r line; do printf '%s %s\n' "$EPOCHREALTIME" "$line"; done >"$E2E_WATCH_LOG") 2>/dev/null &
    E2E_HELPER_PIDS+=($!)
    # Ready once a mark set on the window shows up in the log.
    local deadline=$((SECONDS + 20))
    until grep -q _TINTARAMA_E2E_MARK "$E2E_WATCH_LOG" 2>/dev/null; do
        ((SECONDS < deadline)) || e2e_fail "the window watch did not start"
        xprop -id "$window" -f _TINTARAMA_E2E_MARK 8s -set _TINTARAMA_E2E_MARK "$RANDOM"
        sleep 0.1
    done
}

e2e_unmap_time()
{
    # Prints when the watched window was first unmapped or destroyed, or nothing.
    awk '/(UnmapNotify|DestroyNotify) event/ { print $1; exit }' "$E2E_WATCH_LOG"
}

e2e_latest_write()
{
    # e2e_latest_write FOLDER...: the latest modification time among their pictures.
    local folder
    for folder in "$@"; do
        find "$E2E_APP_DIR/$folder" -maxdepth 1 -type f -name '*.bmp' -printf '%T@\n'
    done | sort -g | tail -n 1
}

e2e_check_run_nested()
{
    # e2e_check_run_nested OUTER INNER: every picture of INNER was written between
    # two pictures of OUTER, with OUTER pictures both before and after.
    local outer=$1 inner=$2 verdict
    verdict=$(
        {
            find "$E2E_APP_DIR/$inner" -maxdepth 1 -name '*.bmp' -printf 'inner %T@\n'
            find "$E2E_APP_DIR/$outer" -maxdepth 1 -name '*.bmp' -printf 'outer %T@\n'
        } | awk '
            $1 == "inner" { t = $2 + 0; if (!seen || t < lo) lo = t; if (!seen || t > hi) hi = t; seen = 1; next }
            { times[++n] = $2 + 0 }
            END {
                for (i = 1; i <= n; i++) {
                    if (times[i] <= lo) before++
                    else if (times[i] >= hi) after++
                    else inside++
                }
                printf "%d %d %d\n", before, inside, after
            }')
    read -r before inside after <<<"$verdict"
    ((inside == 0)) || e2e_fail "$inside pictures of $outer were written while $inner was being filled"
    ((before > 0 && after > 0)) ||
        e2e_fail "$inner was not filled inside the run of $outer ($before pictures before it, $after after)"
    e2e_log "ok: $inner was filled between two pictures of $outer ($before before, $after after)"
}

e2e_folders_by_last_write()
{
    # Prints the output folders ordered by their latest picture, earliest first:
    # a run nested in another ends before it.
    local folder
    for folder in $(e2e_output_folders); do
        printf '%s %s\n' "$(e2e_latest_write "$folder")" "$folder"
    done | sort -g | awk '{ print $2 }'
}

e2e_client_position() { e2e_client_geometry "$1" | awk '{ print $1, $2 }'; }

e2e_window_not_at() { [[ "$(e2e_client_position "$1")" != "$2" ]]; }

e2e_watch_root()
{
    # Logs what happens to the top-level windows (create, map, move, reparent)
    # from now on into $E2E_TMP/root.log.
    E2E_ROOT_LOG="$E2E_TMP/root.log"
    stdbuf -oL xev -root -event substructure -event property >"$E2E_ROOT_LOG" 2>/dev/null &
    E2E_HELPER_PIDS+=($!)
    # Ready once a mark set on the root window shows up in the log.
    local deadline=$((SECONDS + 20))
    until grep -q _TINTARAMA_E2E_MARK "$E2E_ROOT_LOG" 2>/dev/null; do
        ((SECONDS < deadline)) || e2e_fail "the root window watch did not start"
        xprop -root -f _TINTARAMA_E2E_MARK 8s -set _TINTARAMA_E2E_MARK "$RANDOM"
        sleep 0.1
    done
}

e2e_toplevel_of()
{
    # Prints the hex id of the top-level window (the frame) that holds WINDOW.
    local window root parent
    window=$(e2e_hex_id "$1")
    root=$(xwininfo -root | sed -n 's/.*Window id: \(0x[0-9a-f]*\).*/\1/p')
    while :; do
        parent=$(xwininfo -children -id "$window" | sed -n 's/.*Parent window id: \(0x[0-9a-f]*\).*/\1/p')
        [[ -n "$parent" && "$parent" != "$root" ]] || break
        window=$parent
    done
    printf '%s\n' "$window"
}

e2e_frame_moves_after_map()
{
    # e2e_frame_moves_after_map FRAME: prints "maps=N" and every position the
    # frame was given after it was first mapped, one "x,y" a line.
    awk -v frame="$1" '
        /^[A-Za-z]+ event,/ { type = $1; next }
        type == "MapNotify" && $0 ~ ("window " frame ",") { maps++ }
        type == "ConfigureNotify" && maps > 0 && $0 ~ ("window " frame ", \\(") {
            match($0, /\(-?[0-9]+,-?[0-9]+\)/); print substr($0, RSTART + 1, RLENGTH - 2)
        }
        END { print "maps=" maps + 0 }' "$E2E_ROOT_LOG"
}

# A Windows program (PROGRAM ending in .exe) runs under wine: wine/lib.sh
# replaces what differs.
if [[ "${1:-}" == *.exe ]]; then
    source "$(dirname "${BASH_SOURCE[0]}")/wine/lib.sh"
fi
