#!/usr/bin/env bash
# The archive on a system older than it needs, Debian 11 ("bullseye": glibc
# 2.31, GCC 10's C++ library with GLIBCXX_3.4.28, and the X11 client
# libraries), run there as an unprivileged user. Unpacked into a folder whose
# path holds a blank and an accent and started from the home folder, as a
# launcher starts it, it says what it needs and what the system has, word
# for word, one line each for the C and the C++ library, and nothing else (no
# line of the loader's), writes nothing and exits with 1; without a display,
# so with no box.
# Usage: too_old.sh ARCHIVE
source "$(dirname "$0")/../e2e/lib.sh"
archive=$1

place="$E2E_TMP/Logiciels à essayer/système d'avant"
mkdir -p "$place"
tar -C "$place" -xzf "$archive"
unpacked=("$place"/Tintarama-*/)
unpacked=${unpacked[0]%/}
before=$(find "$unpacked" | sort)

# What the archive needs, as its list of contents says: "needs glibc 2.35 and libstdc++ GLIBCXX_3.4.30 or newer".
read -r glibc glibcxx < <(sed -n 's/^needs glibc \([0-9.]*\) and libstdc++ GLIBCXX_\([0-9.]*\) or newer$/\1 \2/p' \
    "$archive.contents.txt")
[[ -n "$glibcxx" ]] || e2e_fail "no glibc and GLIBCXX versions in $archive.contents.txt"
expected="Tintarama needs the GNU C library $glibc or newer; this system has 2.31.
Tintarama needs the GNU C++ library with GLIBCXX_$glibcxx or newer; this system has GLIBCXX_3.4.28."

status=0
(cd && exec env -u DISPLAY -u WAYLAND_DISPLAY "$unpacked/Tintarama") </dev/null \
    >"$E2E_TMP/app.stdout" 2>"$E2E_TMP/app.stderr" || status=$?
e2e_expect_eq "exit code" 1 "$status"
e2e_expect_eq "standard error" "$expected" "$(cat "$E2E_TMP/app.stderr")"
e2e_expect_eq "standard output" "" "$(cat "$E2E_TMP/app.stdout")"
[[ "$(find "$unpacked" | sort)" == "$before" ]] || e2e_fail "the unpacked folder changed: $(find "$unpacked" -newer "$archive")"
e2e_log "ok: nothing written into the unpacked folder"
