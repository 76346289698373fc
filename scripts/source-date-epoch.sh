#!/usr/bin/env bash
# Prints the date that release builds and archives carry, in seconds since
# 1970 (SOURCE_DATE_EPOCH as the reproducible-builds practice has it): the
# caller's SOURCE_DATE_EPOCH if set, else the date of the last commit, else,
# for a source tree without git history, the newest date among its files.
# The same source thus always gives the same date, whenever it is built.
# Usage: source-date-epoch.sh [SOURCE_DIR]
set -euo pipefail
source_dir=${1:-$(dirname -- "${BASH_SOURCE[0]}")/..}

if [[ -n "${SOURCE_DATE_EPOCH:-}" ]]; then
    [[ "$SOURCE_DATE_EPOCH" =~ ^[0-9]+$ ]] || {
        echo "source-date-epoch.sh: SOURCE_DATE_EPOCH is no number of seconds: $SOURCE_DATE_EPOCH" >&2
        exit 1
    }
    echo "$SOURCE_DATE_EPOCH"
elif stamp=$(git -C "$source_dir" log -1 --format=%ct 2>/dev/null) && [[ -n "$stamp" ]]; then
    echo "$stamp"
else
    # Build folders (build*/) are the machine's, not the source's.
    find "$source_dir" -path "$source_dir/build*" -prune -o -path "$source_dir/.git" -prune -o \
        -type f -printf '%T@\n' | sort -n | tail -n 1 | cut -d . -f 1
fi
