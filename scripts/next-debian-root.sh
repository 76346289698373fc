#!/usr/bin/env bash
# Builds the Debian root file systems that the next-Debian pass runs the
# archives' tests in (tests/next-debian/run.sh), each from its recipe,
# tests/next-debian/roots/SUITE.txt: debootstrap's minimal base of that
# suite from the main archive this machine's apt sources name, the packages
# the recipe lists without their recommendations, no OpenGL library, and an
# unprivileged user. Each is kept outside the clone (CI clones afresh every
# time) as debian-SUITE, built once per machine and again when its recipe,
# this script and that list, changes: built in a temporary folder and
# renamed into place at the end, one build of a root at a time.
# Release files that say they are valid only until a date (testing's) are
# taken after it too: a root built from them serves as long as its recipe
# holds.
# Usage: next-debian-root.sh SUITE...   prints each root's folder, one a line,
#                                       building it first if it is missing or
#                                       its recipe has changed
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
recipes=$here/../tests/next-debian/roots
readonly user=tester

fail() {
    printf 'next-debian-root: %s\n' "$*" >&2
    exit 1
}

if [[ ${1:-} == --cache ]]; then
    cache=$2
    shift 2
elif (($(id -u) == 0)); then
    cache=/var/cache/tintarama
else
    # debootstrap and chroot need root: the same script again through sudo,
    # into this user's cache.
    exec sudo bash "$0" --cache "${XDG_CACHE_HOME:-$HOME/.cache}/tintarama" "$@"
fi
(($# > 0)) || fail "usage: next-debian-root.sh SUITE... (the recipes are in $recipes)"
for suite; do
    [[ -f $recipes/$suite.txt ]] || fail "no recipe $recipes/$suite.txt"
done
mkdir -p "$cache"

# debian_mirror: the first URI of Debian's main archive (one whose path ends
# in /debian) among the deb sources apt reads, in the order it reads them.
debian_mirror() {
    local file
    for file in /etc/apt/sources.list /etc/apt/sources.list.d/*; do
        [[ -f $file ]] || continue
        case $file in
            *.list)
                awk '{ sub(/#.*/, "") }
                     $1 == "deb" { i = 2; if ($i ~ /^\[/) while ($i !~ /\]$/ && i < NF) i++; if ($i ~ /^\[/) i++; print $i }' \
                    "$file"
                ;;
            *.sources)
                awk 'BEGIN { RS = ""; FS = "\n" }
                     {
                         deb = 0; enabled = 1; uris = ""
                         for (n = 1; n <= NF; n++) {
                             line = $n
                             if (line ~ /^#/) continue
                             key = tolower(line); sub(/:.*/, "", key)
                             value = line; sub(/^[^:]*:[ \t]*/, "", value)
                             if (key == "types" && (" " value " ") ~ /[ \t]deb[ \t]/) deb = 1
                             if (key == "enabled" && tolower(value) == "no") enabled = 0
                             if (key == "uris") uris = value
                         }
                         if (deb && enabled) { count = split(uris, list, /[ \t]+/); for (u = 1; u <= count; u++) print list[u] }
                     }' "$file"
                ;;
        esac
    done | sed 's|/*$||' | grep -m 1 -E '^(https?|ftp)://[^/]+(/.*)?/debian$' || true
}

# in_root COMMAND...: runs COMMAND in the root being built ($new) with its
# own /proc, in a mount namespace of its own that ends with it.
in_root() {
    unshare --mount --fork bash -c 'mount -t proc proc "$1/proc" && exec chroot "$@"' _ "$new" "$@"
}

# build_root SUITE ROOT RECIPE: builds ROOT afresh from SUITE's recipe.
build_root() {
    local suite=$1 root=$2 recipe=$3 mirror old opengl started=$SECONDS
    local -a packages
    mirror=$(debian_mirror)
    [[ -n $mirror ]] || fail "no Debian main archive (a URI ending in /debian) in /etc/apt/sources.list or sources.list.d"
    mapfile -t packages < <(sed -e 's/#.*//' -e '/^[[:space:]]*$/d' "$recipes/$suite.txt")
    new=$(mktemp -d "$root.new.XXXXXX")
    chmod 755 "$new"
    printf 'next-debian-root: building Debian %s from %s in %s\n' "$suite" "$mirror" "$new" >&2

    debootstrap --variant=minbase "$suite" "$new" "$mirror" >"$new.log" 2>&1 ||
        { tail -n 30 "$new.log" >&2; fail "debootstrap failed (its log: $new.log)"; }

    # Small: no manuals, documentation (but the licences) or translations; no
    # recommendations; no services started while packages install.
    cat >"$new/etc/dpkg/dpkg.cfg.d/01-small" <<'EOF'
path-exclude=/usr/share/man/*
path-exclude=/usr/share/info/*
path-exclude=/usr/share/doc/*
path-include=/usr/share/doc/*/copyright
path-exclude=/usr/share/locale/*
path-exclude=/usr/share/lintian/*
EOF
    printf 'APT::Install-Recommends "false";\nAPT::Install-Suggests "false";\n' >"$new/etc/apt/apt.conf.d/01-small"
    printf '#!/bin/sh\nexit 101\n' >"$new/usr/sbin/policy-rc.d"
    chmod 755 "$new/usr/sbin/policy-rc.d"
    {
        in_root apt-get -o Acquire::Check-Valid-Until=false update -qq &&
            in_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${packages[@]}"
    } >>"$new.log" 2>&1 || { tail -n 30 "$new.log" >&2; fail "installing the packages failed (its log: $new.log)"; }

    # The archive must start without an OpenGL library of the system's.
    if in_root dpkg-query -W -f '${Status}\n' libopengl0 2>/dev/null | grep -q 'install ok installed'; then
        fail "libopengl0 was pulled in by: $(in_root apt-cache rdepends --installed libopengl0 | tail -n +3 | tr -d ' ' | tr '\n' ' ')"
    fi
    opengl=$(find "$new/usr" -name 'libOpenGL.so*' -print -quit)
    [[ -z $opengl ]] || fail "the root holds $opengl"

    # The system's font caches up to date, as a desktop's are once its font
    # packages have settled (here one folder's was older than the folder), so
    # that no program writes caches of its own into the user's home.
    [[ ! -x $new/usr/bin/fc-cache ]] || in_root fc-cache --system-only
    in_root useradd --create-home --shell /bin/bash "$user"
    # The machine's id, which the init system would write on first boot.
    [[ -s $new/etc/machine-id ]] || od -An -N16 -tx1 /dev/urandom | tr -d ' \n' >"$new/etc/machine-id"
    in_root apt-get clean
    rm -rf "$new"/var/lib/apt/lists/* "$new"/var/cache/apt/*.bin "$new"/var/cache/debconf/*-old "$new"/var/log/* \
        "${new:?}"/tmp/* "$new.log"
    printf '%s\n' "$recipe" >"$new/.tintarama-recipe"

    old=
    if [[ -e $root ]]; then
        old=$(mktemp -u "$root.old.XXXXXX")
        mv "$root" "$old"
    fi
    mv "$new" "$root"
    [[ -z $old ]] || rm -rf "$old"
    printf 'next-debian-root: built %s in %d s, %s\n' "$root" $((SECONDS - started)) "$(du -sh "$root" | cut -f 1)" >&2
}

for suite; do
    root=$cache/debian-$suite
    recipe=$(cat "$0" "$recipes/$suite.txt" | sha256sum | cut -d ' ' -f 1)
    # Held while the root is checked and built; tests/next-debian/run.sh
    # holds it shared while its tests run, so that no build replaces the
    # root under them.
    exec 9>"$root.lock"
    flock 9
    if [[ ! -f $root/.tintarama-recipe || $(<"$root/.tintarama-recipe") != "$recipe" ]]; then
        # What a build that was stopped left behind.
        rm -rf "$root".new.* "$root".old.*
        build_root "$suite" "$root" "$recipe"
    fi
    exec 9>&-
    printf '%s\n' "$root"
done
