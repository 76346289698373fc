#!/usr/bin/env bash
# Makes the Windows test kit: a zip of Tintarama.exe, the test programs and
# their runner, stripped of their debugging information, with run-tests.cmd
# and README.txt in Windows line ends. Every program must be as static as
# the released one: a program that imports a DLL Windows does not bring
# fails the kit.
#
# Usage: package-windows-tests.sh KIT.zip VERSION RUN_TESTS.cmd README.txt PROGRAM.exe...
set -euo pipefail

fail() { echo "package-windows-tests.sh: $*" >&2; exit 1; }
(($# >= 5)) || { echo "usage: package-windows-tests.sh KIT.zip VERSION RUN_TESTS.cmd README.txt PROGRAM.exe..." >&2; exit 2; }
kit=$1 version=$2 run_tests=$3 readme=$4
shift 4

system_dlls=" $(grep -v '^#' -- "$(dirname -- "${BASH_SOURCE[0]}")/windows-system-dlls.txt" | tr '\n' ' ') "

staging=$kit.staging
rm -rf -- "$staging" "$kit"
mkdir -p -- "$staging"
trap 'rm -rf -- "$staging"' EXIT
entries=()
for program in "$@"; do
    name=$(basename -- "$program")
    while read -r dll; do
        dll=${dll,,}
        [[ $system_dlls == *" $dll "* || $dll == api-ms-win-* ]] || fail "$name imports $dll, which Windows does not bring"
    done < <(x86_64-w64-mingw32-objdump -p -- "$program" | sed -n 's/^\s*DLL Name: //p')
    x86_64-w64-mingw32-strip --strip-all -o "$staging/$name" -- "$program"
    entries+=("$name")
done
sed 's/$/\r/' -- "$run_tests" >"$staging/run-tests.cmd"
sed "s/@VERSION@/$version/g; s/\$/\r/" -- "$readme" >"$staging/README.txt"
entries+=(run-tests.cmd README.txt)
(cd -- "$staging" && chmod 644 -- "${entries[@]}" && zip -q -X -D -9 "$kit.tmp" "${entries[@]}")
mv -f -- "$kit.tmp" "$kit"
