#!/usr/bin/env bash
# Prepares a wine prefix for running Tintarama.exe on a desktop (the end-to-end
# tests copy one, make run-windows uses one), once: created without a
# display, its server stopped again, and the fonts that Debian's wine ships
# linked into it (wine does not look for them where Debian puts them; without
# them Tahoma falls back to another face).
# Usage: prepare-wine-prefix.sh PREFIX
set -euo pipefail
source "$(dirname "$0")/wine-env.sh"
prefix=$(realpath -m -- "$1") # wine takes only an absolute path

[[ -f "$prefix/.tintarama-ready" ]] && exit 0
rm -rf "$prefix"
mkdir -p "$(dirname "$prefix")"
export WINEPREFIX=$prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY WAYLAND_DISPLAY
# wine's helpers keep the standard streams of whoever started them open.
wineboot --init </dev/null >/dev/null 2>&1
wineserver --wait </dev/null >/dev/null 2>&1
fonts="$prefix/drive_c/windows/Fonts"
mkdir -p "$fonts"
for font in /usr/share/wine/fonts/*; do
    [[ -e "$fonts/$(basename "$font")" ]] || ln -s "$font" "$fonts/"
done
touch "$prefix/.tintarama-ready"
