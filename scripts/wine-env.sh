# shellcheck shell=bash
# Sourced by the scripts that run wine. WINE, when set, names the wine program
# of another wine than the one on PATH (one built or installed elsewhere);
# wineserver, wineboot and winepath are then those in the same folder, which
# every script and helper finds first on PATH.
if [[ -n "${WINE:-}" ]]; then
    if ! wine_program=$(command -v "$WINE"); then
        echo "WINE names no program: $WINE" >&2
        exit 1
    fi
    PATH="$(dirname "$wine_program"):$PATH"
    unset wine_program
fi
