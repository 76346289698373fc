#!/usr/bin/env bash
# Takes Tintarama out of your desktop's menu again: removes what
# install-launcher.sh added under ~/.local/share (or $XDG_DATA_HOME), and the
# folders it had to make there once they are empty. The program, this folder
# and the folders of pictures stay as they are.
set -euo pipefail

here=$(cd -- "$(dirname -- "${BASH_SOURCE[0]}")" && pwd -P)
source "$here/share/desktop-entry.sh"
source "$here/share/launcher-files.sh"

created=()
if [[ -f "$launcher_entry" ]]; then
    mapfile -d '' -t created < <(launcher_recorded_folders "$launcher_entry")
fi

rm -f -- "$launcher_entry" "$launcher_metainfo"
for size in "${launcher_icon_sizes[@]}"; do
    rm -f -- "$(launcher_icon "$size")"
done

# Deepest first; a folder that holds anything else stays.
for ((index = ${#created[@]} - 1; index >= 0; index--)); do
    rmdir -- "${created[index]}" 2>/dev/null || true
done

echo "Tintarama is no longer in your menu."
