#!/usr/bin/env bash
# The menu launcher of the archive, for copies in folders whose names hold
# blanks, non-ASCII letters and every character the Desktop Entry
# Specification reserves: install-launcher.sh writes an entry that the
# standard validators accept and whose Exec line, read as a launcher reads it,
# names this copy's program; the icon in eight PNG sizes and the AppStream
# description go beside it; installing again changes nothing; and
# uninstall-launcher.sh leaves the home folder exactly as it found it, whether
# it had a menu folder of its own before or nothing at all.
# Usage: launcher.sh ARCHIVE
source "$(dirname "$0")/../e2e/lib.sh"
source "$(dirname "$0")/home.sh"
archive=$1
here=$(cd "$(dirname "$0")" && pwd)
id=example.tintarama.Tintarama

e2e_require_tools desktop-file-validate appstreamcli /usr/bin/python3
# What the launcher uses; the libraries play no part.
tar -C "$E2E_TMP" -xzf "$archive" --wildcards '*/Tintarama' '*/install-launcher.sh' '*/uninstall-launcher.sh' '*/share/*'
unpacked=("$E2E_TMP"/Tintarama-*/)
unpacked=${unpacked[0]%/}

folder_names=(
    "plain"
    "with two  blanks"
    "été ✓ Ünïcödé"
    "quote \" and 'apostrophe'"
    'dollar $HOME, `backtick` and back\slash\\'
    "percent 100% and %f"
    "semicolon; amp & pipe | <angle> (paren) * ? # ~ = [x]"
    $'new\nline and\ttab'
)

png_size() { /usr/bin/python3 -c 'import struct,sys; d=open(sys.argv[1],"rb").read(24); assert d[:8]==b"\x89PNG\r\n\x1a\n"; print("%dx%d" % struct.unpack(">II", d[16:24]))' "$1"; }

index=0
for name in "${folder_names[@]}"; do
    index=$((index + 1))
    copy="$E2E_TMP/copies/$index/$name"
    mkdir -p "$copy"
    cp -R "$unpacked/Tintarama" "$unpacked/install-launcher.sh" "$unpacked/uninstall-launcher.sh" "$unpacked/share" "$copy/"

    # Every other home already has a menu folder, an icon folder and an entry of another program.
    home="$E2E_TMP/home-$index"
    mkdir -p "$home"
    if ((index % 2 == 0)); then
        mkdir -p "$home/.local/share/applications" "$home/.local/share/icons/hicolor/48x48/apps"
        printf '[Desktop Entry]\nType=Application\nName=Other\nExec=other\n' >"$home/.local/share/applications/other.desktop"
        chmod 700 "$home/.local/share/applications"
    fi
    before=$(home_snapshot "$home")

    e2e_log "copy in '${name//$'\n'/\\n}'"
    HOME="$home" XDG_DATA_HOME= bash "$copy/install-launcher.sh" >"$E2E_TMP/install.log" ||
        e2e_fail "install-launcher.sh failed: $(cat "$E2E_TMP/install.log")"
    data="$home/.local/share"
    entry="$data/applications/$id.desktop"
    e2e_check "the entry is there" test -f "$entry"
    e2e_check "desktop-file-validate accepts the entry" desktop-file-validate "$entry"
    if ((index == 1)); then # the same file for every copy
        e2e_check "appstreamcli accepts the AppStream description" \
            appstreamcli validate --no-net "$data/metainfo/$id.metainfo.xml"
    fi
    e2e_check "the AppStream description is the archive's" \
        cmp "$data/metainfo/$id.metainfo.xml" "$unpacked/share/$id.metainfo.xml"

    mapfile -d '' -t command < <(/usr/bin/python3 "$here/desktop_exec.py" "$entry")
    e2e_expect_eq "words of the Exec line" 1 "${#command[@]}"
    e2e_expect_eq "the Exec line" "$copy/Tintarama" "${command[0]}"
    e2e_expect_eq "the icon" "Icon=$id" "$(grep '^Icon=' "$entry")"
    for size in 128 96 72 64 48 32 24 16; do
        e2e_expect_eq "the ${size}px icon" "${size}x${size}" "$(png_size "$data/icons/hicolor/${size}x${size}/apps/$id.png")"
    done

    # Once more, as after moving the folder: the same files, nothing else.
    installed=$(home_snapshot "$home")
    HOME="$home" XDG_DATA_HOME= bash "$copy/install-launcher.sh" >/dev/null
    expect_home "the home after installing again" "$installed" "$home"

    HOME="$home" XDG_DATA_HOME= bash "$copy/uninstall-launcher.sh" >/dev/null
    expect_home "the home after uninstall-launcher.sh" "$before" "$home"
done
