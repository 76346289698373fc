# shellcheck shell=bash
# Where install-launcher.sh puts the menu entry, the icons and the AppStream
# description, and how the entry remembers the folders it had to make.
# Sourced after desktop-entry.sh.

launcher_fail()
{
    echo "${0##*/}: $*" >&2
    exit 1
}

[[ -n "${HOME:-}" ]] || launcher_fail "HOME is not set"
launcher_data=${XDG_DATA_HOME:-$HOME/.local/share}
[[ "$launcher_data" == /* ]] || launcher_data=$HOME/.local/share # relative values are to be ignored
launcher_entry="$launcher_data/applications/$TINTARAMA_APP_ID.desktop"
launcher_metainfo="$launcher_data/metainfo/$TINTARAMA_APP_ID.metainfo.xml"
launcher_icon_sizes=(128 96 72 64 48 32 24 16)

launcher_icon() { printf '%s' "$launcher_data/icons/hicolor/$1x$1/apps/$TINTARAMA_APP_ID.png"; }

# Comment lines at the end of the entry name the folders that did not exist
# before, oldest first, escaped as string values; read back NUL-separated.
readonly launcher_record_mark='# made by install-launcher.sh: '

launcher_record_folders()
{
    local folder
    for folder in "$@"; do
        printf '%s%s\n' "$launcher_record_mark" "$(desktop_string "$folder")"
    done
}

launcher_recorded_folders()
{
    local line
    while IFS= read -r line; do
        [[ "$line" == "$launcher_record_mark"* ]] || continue
        printf '%b\0' "${line#"$launcher_record_mark"}"
    done <"$1"
}
