#!/usr/bin/env bash
# Fails when a C++ source the project tracks is not formatted as .clang-format
# says; with --fix, formats them instead.
set -euo pipefail
cd "$(dirname "$0")/.."

mapfile -t sources < <(git ls-files -- '*.cpp' '*.h')
if [[ ${1:-} == --fix ]]; then
    clang-format-14 -i -- "${sources[@]}"
    exit 0
fi
clang-format-14 --dry-run --Werror -- "${sources[@]}"
echo "${#sources[@]} sources formatted as .clang-format says"
