#!/usr/bin/env bash
# The desktop's menu entry for one copy of Tintarama, written by the rules of
# the Desktop Entry Specification. Sourced by install-launcher.sh; run
# directly, it prints an entry:  desktop-entry.sh PROGRAM ICON

TINTARAMA_APP_ID=example.tintarama.Tintarama

# A value of type string: backslash, newline, tab and carriage return escaped.
desktop_string()
{
    local value=$1 backslash='\'
    value=${value//"$backslash"/"$backslash$backslash"}
    value=${value//$'\n'/"\\n"}
    value=${value//$'\t'/"\\t"}
    value=${value//$'\r'/"\\r"}
    printf '%s' "$value"
}

# One argument of an Exec key: always in double quotes, inside which ", `, $
# and \ take a backslash; then % is doubled (it starts a field code) and the
# whole is escaped as a string value.
desktop_exec_argument()
{
    local argument=$1 backslash='\' quote='"' backtick='`' dollar='$'
    argument=${argument//"$backslash"/"$backslash$backslash"}
    argument=${argument//"$quote"/"$backslash$quote"}
    argument=${argument//"$backtick"/"$backslash$backtick"}
    argument=${argument//"$dollar"/"$backslash$dollar"}
    argument="\"$argument\""
    argument=${argument//%/%%}
    desktop_string "$argument"
}

# True when TEXT is valid UTF-8, which every value of an entry must be.
desktop_valid_utf8() { printf '%s' "$1" | iconv -f UTF-8 -t UTF-8 >/dev/null 2>&1; }

# desktop_entry PROGRAM ICON: the entry, with ICON an icon name or an absolute path.
desktop_entry()
{
    local program=$1 icon=$2
    cat <<ENTRY
[Desktop Entry]
Type=Application
Version=1.4
Name=Tintarama
Comment=Make a folder of single-colour pictures
Keywords=bitmap;BMP;colour;picture;
Exec=$(desktop_exec_argument "$program")
TryExec=$(desktop_string "$program")
Icon=$(desktop_string "$icon")
Terminal=false
Categories=Graphics;
StartupWMClass=Tintarama
ENTRY
}

if [[ "${BASH_SOURCE[0]}" == "$0" ]]; then
    set -euo pipefail
    if (($# != 2)); then
        echo "usage: desktop-entry.sh PROGRAM ICON" >&2
        exit 2
    fi
    desktop_entry "$1" "$2"
fi
