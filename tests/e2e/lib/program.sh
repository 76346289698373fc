# shellcheck shell=bash
# Sourced by lib.sh: the program installed in a fresh folder, started and waited
# for; its main window opened, runs started and the box-then-program close;
# the output folders and the pictures they hold.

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

e2e_check_exact_pictures()
{
    # e2e_check_exact_pictures FOLDER LAST: exactly 0.bmp..LAST.bmp, each byte
    # for byte the headers of tests/gen/PictureHeader.h and one colour.
    e2e_check_pictures "$1" "$2"
    local lib_dir said
    lib_dir=$(dirname "${BASH_SOURCE[0]}")
    said=$(python3 "$lib_dir/pictures.py" "$E2E_APP_DIR/$1" "$2" 2>&1) || e2e_fail "the pictures of $1: $said"
    e2e_log "ok: $said"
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

# e2e_on_screen LENGTH: a length of the design as drawn on the desktop, which
# Qt scales by its Xft.dpi (e2e_set_xft_dpi) over 96.
e2e_on_screen() { echo $(($1 * ${E2E_XFT_DPI:-96} / 96)); }

e2e_click_generate()
{
    e2e_click_client "$E2E_MAIN_WINDOW" "$(e2e_on_screen "$E2E_GENERATE_X")" "$(e2e_on_screen "$E2E_GENERATE_Y")"
}

e2e_start_run()
{
    # e2e_start_run COUNT: types COUNT over the selected start text and clicks Generate.
    e2e_activate "$E2E_MAIN_WINDOW"
    e2e_type "$1"
    e2e_click_generate
}

e2e_start_run_by_keys()
{
    # e2e_start_run_by_keys COUNT: types COUNT over the selected start text,
    # Tab to Generate and Return on it.
    e2e_activate "$E2E_MAIN_WINDOW"
    e2e_type "$1"
    e2e_key Tab Return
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
