#!/usr/bin/env bash
# Adds this copy of Tintarama to your desktop's menu, for you alone: a menu
# entry that starts the program in this folder, its icon in eight sizes and
# its AppStream description, all under ~/.local/share (or $XDG_DATA_HOME).
# Run it again after moving the folder; uninstall-launcher.sh takes it all
# away again. Neither touches the folders of pictures.
set -euo pipefail

here=$(cd -- "$(dirname -- "${BASH_SOURCE[0]}")" && pwd -P)
source "$here/share/desktop-entry.sh"
source "$here/share/launcher-files.sh"

program="$here/Tintarama"
[[ -x "$program" ]] || launcher_fail "no program at $program"
desktop_valid_utf8 "$program" ||
    launcher_fail "the path of this folder is not valid UTF-8, which menu entries need; rename or move it"

# Folders made earlier for an entry being replaced stay on the list.
created=()
if [[ -f "$launcher_entry" ]]; then
    mapfile -d '' -t created < <(launcher_recorded_folders "$launcher_entry")
fi

# launcher_make_folder FOLDER: makes FOLDER and any missing parents, noting each.
launcher_make_folder()
{
    local folder=$1 missing=()
    while [[ ! -d "$folder" ]]; do
        missing=("$folder" "${missing[@]}")
        folder=$(dirname -- "$folder")
    done
    for folder in "${missing[@]}"; do
        mkdir -- "$folder"
        created+=("$folder")
    done
}

# launcher_put SOURCE TARGET: copies, replacing TARGET in one step.
launcher_put()
{
    launcher_make_folder "$(dirname -- "$2")"
    cp -- "$1" "$2.tmp.$$"
    chmod 644 -- "$2.tmp.$$"
    mv -f -- "$2.tmp.$$" "$2"
}

for size in "${launcher_icon_sizes[@]}"; do
    launcher_put "$here/share/icons/hicolor/${size}x${size}/apps/$TINTARAMA_APP_ID.png" "$(launcher_icon "$size")"
done
launcher_put "$here/share/$TINTARAMA_APP_ID.metainfo.xml" "$launcher_metainfo"

# The entry last: once it is there, the menu finds everything it names.
launcher_make_folder "$(dirname -- "$launcher_entry")"
{
    desktop_entry "$program" "$TINTARAMA_APP_ID"
    launcher_record_folders "${created[@]}"
} >"$launcher_entry.tmp.$$"
chmod 644 -- "$launcher_entry.tmp.$$"
mv -f -- "$launcher_entry.tmp.$$" "$launcher_entry"

echo "Tintarama is in your menu now: $launcher_entry"
