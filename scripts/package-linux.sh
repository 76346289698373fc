#!/usr/bin/env bash
# Makes the portable Linux archive Tintarama-<version>-linux-x86_64.tar.gz from
# a build: the program (Tintarama, the launcher that checks the system and
# starts the window program Tintarama.bin beside it) with the Qt libraries and
# plugins it loads, found by following their real dependencies, the list of
# what it needs of the system, Wine's Tahoma, the menu launcher scripts and
# the icon in PNG form.
#
# Usage: package-linux.sh BUILD_DIR OUTPUT_DIR
# BUILD_DIR holds the built Tintarama, launcher/Tintarama and res/icon/hicolor
# (CMake targets Tintarama, tintarama_launcher and tintarama_icon_pngs); the archive and a list of what it
# bundles, <archive>.contents.txt, go into OUTPUT_DIR, listed with their
# checksums in OUTPUT_DIR/SHA256SUMS. The same build gives the same bytes:
# the archive is dated by the last commit, its entries sorted, owned by root.
set -euo pipefail

source "$(dirname -- "${BASH_SOURCE[0]}")/package-common.sh"
package_start package-linux.sh "patchelf readelf ldd strip dpkg-query tar gzip flock sha256sum" "$@"

program=$build_dir/Tintarama
launcher=$build_dir/launcher/Tintarama
icon_theme=$build_dir/res/icon/hicolor
[[ -x "$program" ]] || fail "no program at $program"
[[ -x "$launcher" ]] || fail "no launcher at $launcher"
[[ -d "$icon_theme" ]] || fail "no icon theme at $icon_theme"
qt_plugins=$(qtpaths6 --query QT_INSTALL_PLUGINS)

name=Tintarama-$version
archive=$output_dir/$name-linux-x86_64.tar.gz
staging=$output_dir/staging
bundle=$staging/$name
rm -rf -- "$staging"
mkdir -p -- "$bundle/lib" "$bundle/plugins" "$bundle/fonts" "$bundle/licenses" "$bundle/share"

# ------------------------------------------------------------ what to carry --
# The rule: the archive carries Qt, and of what Qt needs only what a system
# the README names may lack. It never carries a library that the desktop's
# own stack loads into the process too (GTK 3, which the platform theme
# brings in, and everything GTK loads): a process holds one copy of each
# library, the desktop's parts need the system's, which may be newer than
# any the archive could bring, and the system's satisfies Qt as well, whose
# Debian packages ask little of them (the minimum versions they declare are
# in the list of contents). Where a library must come from the archive on
# one system and from the system on another, the program chooses at start:
# those sit in lib/optional/ (see below).
#
# Left to the system, with whatever only they need:
#  - the C library (glibc: ld-linux, libc, libm, libdl, libpthread, librt,
#    libresolv, libutil, libanl, libmvec): a program cannot bring its own;
#  - the compiler's runtime (libstdc++, libgcc_s): the system's libraries
#    that load into the program need the system's copy, which is the newer;
#  - OpenGL, EGL, GLX and the drivers behind them (libGL*, libEGL, libOpenGL,
#    libgbm, libdrm, libvulkan): they must match the graphics hardware. The
#    program draws nothing with them, so the archive's Qt does not link them
#    (below) and carries no OpenGL integration: it starts where they are
#    missing, as libOpenGL.so.0 is on a desktop without GLU or Qt programs;
#  - the X11 core (libX11, libX11-xcb, libxcb itself, libXau, libXdmcp);
#  - fontconfig and FreeType: they read the system's font configuration and
#    caches, whose format follows their version; zlib; GLib (Qt's event loop
#    runs on it and so does GTK); GTK 3 and what it draws with (GTK, GDK,
#    Pango, Cairo, GdkPixbuf, ATK);
#  - every library GTK 3 loads (HarfBuzz, libpng, D-Bus, libsystemd, zstd,
#    lzma, gcrypt, xkbcommon, ...), read from this system's GTK 3.
#
# And pairs stay whole: a library whose Debian package requires another at an
# exact version (Depends: "name (= version)", as two libraries of one source
# that share internals do) is taken together with it, both from the system
# or both from lib/, never one from each (scripts/library-pairs.sh checks it
# from the packages' Depends, and the build fails on a split). Debian's
# libxkbcommon-x11 is such a one, pinned to the libxkbcommon of its own
# version, which is the system's (GTK 3 loads it): the archive carries
# instead a libxkbcommon-x11 of its own (app/qt/xkb-x11/), built on
# libxkbcommon's public interface alone, for the systems without one.
c_library_part()
{
    case $1 in
    ld-linux*.so* | libc.so.* | libm.so.* | libdl.so.* | libpthread.so.* | librt.so.* | \
        libresolv.so.* | libutil.so.* | libanl.so.* | libmvec.so.*) return 0 ;;
    esac
    return 1
}
system_library()
{
    c_library_part "$1" && return 0
    case $1 in
    libstdc++.so.* | libgcc_s.so.*) return 0 ;;
    libGL.so.* | libGLX.so.* | libGLdispatch.so.* | libOpenGL.so.* | libGLES*.so.* | libEGL.so.* | \
        libgbm.so.* | libdrm.so.* | libvulkan.so.*) return 0 ;;
    libX11.so.* | libX11-xcb.so.* | libxcb.so.* | libXau.so.* | libXdmcp.so.*) return 0 ;;
    libfontconfig.so.* | libfreetype.so.* | libz.so.*) return 0 ;;
    libglib-2.0.so.* | libgobject-2.0.so.* | libgio-2.0.so.* | libgmodule-2.0.so.* | \
        libgthread-2.0.so.*) return 0 ;;
    libgtk-3.so.* | libgdk-3.so.* | libpango-1.0.so.* | libpangocairo-1.0.so.* | libpangoft2-1.0.so.* | \
        libcairo.so.* | libcairo-gobject.so.* | libgdk_pixbuf-2.0.so.* | libatk-1.0.so.*) return 0 ;;
    esac
    [[ -n "${desktop_stack[$1]:-}" ]]
}
# Libraries of the archive's own, carried in place of Debian's of that name.
declare -A own_library=([libxkbcommon-x11.so.0]=$build_dir/app/qt/xkb-x11/libxkbcommon-x11.so.0)
for soname in "${!own_library[@]}"; do
    [[ -f "${own_library[$soname]}" ]] || fail "no ${own_library[$soname]} (CMake target tintarama_xkb_x11)"
done
# The OpenGL libraries the archive's Qt GUI library no longer links.
opengl_libraries=(libEGL.so.1 libGLX.so.0 libOpenGL.so.0)

gtk=$(ldconfig -p | awk '!found && $1 == "libgtk-3.so.0" && /x86-64/ { print $NF; found = 1 }')
[[ -n "$gtk" ]] || fail "no GTK 3 on this system (Debian package libgtk-3-0), whose libraries the archive leaves out"
declare -A desktop_stack=()
while read -r soname; do
    desktop_stack[$soname]=1
done < <(ldd "$gtk" | awk '$2 == "=>" { print $1 }')

# ------------------------------------------------------- what the program loads --
# Plugins that Qt loads by name at run time, which no dependency list shows:
# on an X11 desktop the xcb platform and the input methods (compose keys,
# IBus) it loads, and the image format of the program's icon, which its
# resources hold as an .ico; and on GNOME and the other GTK desktops, the
# GTK 3 platform theme, through which the window takes the desktop's
# colours. Qt's Wayland platform is left out: the window places itself,
# which only X11 allows, and Wayland desktops run it through XWayland.
plugins=(platforms/libqxcb.so platforminputcontexts/*.so imageformats/libqico.so platformthemes/libqgtk3.so)

# Every library an ELF file needs, followed through the libraries it needs in
# turn (readelf's NEEDED entries, resolved to files by ldd as the loader
# would), stopping at the system's own. What the program needs to start
# lives in lib/ (Qt and what no desktop stack has); what only the plugins
# need, besides Qt, is in lib/optional/, loaded by the program before the
# plugins: the system's copy where it has one defining every symbol asked of
# it, the archive's otherwise. optional_order lists them after what they need.
# needed FILE: the names of the libraries FILE asks the loader for.
needed()
{
    readelf -d "$1" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p'
}

declare -A library_path=() bundled=() optional=() left=()
bundled_order=() optional_order=()

follow()
{
    local file=$1 kind=$2 soname path
    while read -r soname path; do
        [[ -n "$path" && "$path" != "not" ]] && library_path[$soname]=$path
    done < <(ldd "$file" | awk '$2 == "=>" { print $1, $3 }')
    while read -r soname; do
        if system_library "$soname"; then
            left[$soname]=1
            continue
        fi
        [[ -n "${bundled[$soname]:-}" || -n "${optional[$soname]:-}" ]] && continue
        path=${own_library[$soname]:-${library_path[$soname]:-}}
        [[ -n "$path" ]] || fail "$file needs $soname, which the loader cannot find"
        if [[ $kind == start || $soname == libQt6*.so* ]]; then
            bundled[$soname]=$path
            bundled_order+=("$soname")
            follow "$path" "$kind"
        else
            optional[$soname]=$path
            follow "$path" "$kind"
            optional_order+=("$soname")
        fi
    done < <(needed "$file")
}

# put_elf SOURCE TARGET RUNPATH: a copy without symbols, finding its libraries in RUNPATH.
put_elf()
{
    cp -L -- "$1" "$2"
    chmod u+w -- "$2"
    strip --strip-unneeded -- "$2"
    patchelf --set-rpath "$3" "$2"
}

# The user starts Tintarama, which checks the system and then becomes the
# window program: linked statically, it runs where the window program cannot
# load, and tells why (it reads lib/requirements, below). The window program
# is Tintarama.bin, so that its title, the file name cut at its first full
# stop, is still "Tintarama", and the pictures still go beside what the user started.
put_elf "$program" "$bundle/Tintarama.bin" '$ORIGIN/lib'
follow "$program" start
cp -- "$launcher" "$bundle/Tintarama"
chmod u+w -- "$bundle/Tintarama"
strip --strip-unneeded -- "$bundle/Tintarama"
[[ -z "$(needed "$bundle/Tintarama")" ]] && ! readelf --program-headers "$bundle/Tintarama" | grep -q INTERP ||
    fail "$launcher is not linked statically"

shopt -s nullglob
plugin_files=()
for pattern in "${plugins[@]}"; do
    # shellcheck disable=SC2206 # the pattern is a glob, and no plugin path holds a blank
    matches=("$qt_plugins"/$pattern)
    ((${#matches[@]} > 0)) || fail "no Qt plugin $pattern in $qt_plugins"
    for plugin in "${matches[@]}"; do
        relative=${plugin#"$qt_plugins"/}
        mkdir -p -- "$bundle/plugins/$(dirname -- "$relative")"
        put_elf "$plugin" "$bundle/plugins/$relative" '$ORIGIN/../../lib'
        plugin_files+=("$relative")
        follow "$plugin" plugin
    done
done
shopt -u nullglob

for soname in "${bundled_order[@]}"; do
    put_elf "${bundled[$soname]}" "$bundle/lib/$soname" '$ORIGIN'
done

# The Qt GUI library without OpenGL: its references to the OpenGL libraries
# become weak (bound to nothing where none is loaded), and it no longer asks
# the loader for them. Qt calls them only for an OpenGL surface, which no
# window of the program has.
gui=$bundle/lib/libQt6Gui.so.6
[[ -f "$gui" ]] || fail "no libQt6Gui.so.6 in the archive"
opengl_paths=()
for soname in "${opengl_libraries[@]}"; do
    path=${library_path[$soname]:-}
    [[ -n "$path" ]] || fail "the loader finds no $soname, whose symbols libQt6Gui.so.6 takes"
    opengl_paths+=("$path")
    patchelf --remove-needed "$soname" "$gui"
done
mapfile -t opengl_symbols < <(comm -12 <(nm -D --undefined-only "$gui" | awk '{ print $NF }' | sort -u) \
    <(nm -D --defined-only "${opengl_paths[@]}" | awk 'NF == 3 { print $3 }' | sort -u))
python3 "$source_dir/scripts/weaken-symbols.py" "$gui" "${opengl_symbols[@]}"
for soname in "${opengl_libraries[@]}"; do
    unset "left[$soname]"
done

# lib/optional/libraries: each optional library after those it needs, with
# the symbols the archive's files take from it.
mkdir -p -- "$bundle/lib/optional"
for soname in "${optional_order[@]}"; do
    put_elf "${optional[$soname]}" "$bundle/lib/optional/$soname" ''
done
undefined_symbols()
{
    nm -D --undefined-only "$1" | awk '{ print $NF }' | sed 's/@.*//' | sort -u
}
for soname in "${optional_order[@]}"; do
    defined=$(nm -D --defined-only "${optional[$soname]}" | awk 'NF == 3 { print $3 }' | sed 's/@.*//' | sort -u)
    wanted=$(while IFS= read -r -d '' file; do
        if [[ $'\n'$(needed "$file")$'\n' == *$'\n'"$soname"$'\n'* ]]; then
            undefined_symbols "$file"
        fi
    done < <(find "$bundle" -type f \( -name '*.so*' -o -name 'Tintarama*' \) -print0) | sort -u)
    echo "$soname" $(comm -12 <(echo "$defined") <(echo "$wanted"))
done >"$bundle/lib/optional/libraries"

# Every ELF file of the bundle finds each library it needs in the bundle or
# among the system's own, and none asks for OpenGL.
while IFS= read -r -d '' file; do
    while read -r soname; do
        [[ " ${opengl_libraries[*]} " != *" $soname "* ]] || fail "${file#"$bundle"/} needs $soname"
        system_library "$soname" || [[ -f "$bundle/lib/$soname" || -f "$bundle/lib/optional/$soname" ]] ||
            fail "${file#"$bundle"/} needs $soname, which is neither bundled nor the system's"
    done < <(needed "$file")
done < <(find "$bundle" -type f \( -name '*.so*' -o -name 'Tintarama*' \) -print0)

# The oldest systems it runs on: the newest glibc and libstdc++ symbol
# versions that any file of the bundle asks for.
newest_version()
{
    find "$bundle" -type f \( -name '*.so*' -o -name 'Tintarama*' \) -exec readelf -V --wide {} + 2>/dev/null |
        grep -o "Name: $1_[0-9.]*" | sed "s/Name: $1_//" | sort -uV | tail -n 1
}
glibc_version=$(newest_version GLIBC)
glibcxx_version=$(newest_version GLIBCXX)

# ----------------------------------------------------------- licence texts --
# The copyright file of each Debian package that a bundled file comes from,
# and the source package and version that built it.
sources=()
for soname in "${bundled_order[@]}"; do
    sources+=("${bundled[$soname]}")
done
for soname in "${optional_order[@]}"; do
    [[ -n "${own_library[$soname]:-}" ]] || sources+=("${optional[$soname]}")
done
for relative in "${plugin_files[@]}"; do
    sources+=("$qt_plugins/$relative")
done
declare -A packages=()
mapfile -t source_packages < <(debian_packages_of "${sources[@]}")
for at in "${!sources[@]}"; do
    [[ ${source_packages[at]:--} != - ]] || fail "no Debian package holds ${sources[at]}"
    packages[${source_packages[at]}]=1
done
for package in "${!packages[@]}"; do
    cp -- "/usr/share/doc/$package/copyright" "$bundle/licenses/$package.copyright"
done
{
    echo "Debian 12 packages whose files are in lib/, lib/optional/ and plugins/, with the source package"
    echo "and version that built each (sources: https://snapshot.debian.org/):"
    for package in "${!packages[@]}"; do
        dpkg-query -W -f='${Package} ${Version}  source: ${source:Package} ${source:Version}\n' "$package"
    done | sort
} >"$bundle/licenses/SOURCES"

# The oldest version of each library left to the system that the carried
# files work with: the least that their Debian packages declare (Depends:).
declare -A least_version=()
while read -r dependency; do
    [[ "$dependency" =~ ^([^ ]+)\ \(\>=\ ([^\)]+)\)$ ]] || continue
    dependency=${BASH_REMATCH[1]%%:*} declared=${BASH_REMATCH[2]}
    if [[ -z "${least_version[$dependency]:-}" ]] ||
        dpkg --compare-versions "$declared" gt "${least_version[$dependency]}"; then
        least_version[$dependency]=$declared
    fi
done < <(dpkg-query -W -f='${Depends}\n' "${!packages[@]}" | tr ',|' '\n\n' | sed 's/^ *//; s/ *$//')
left_lines=()
declare -A left_package=()
for soname in "${!left[@]}"; do
    path=${library_path[$soname]:-}
    package=
    if [[ -n "$path" ]]; then
        real=$(readlink -f -- "$path")
        package=$(dpkg-query -S -- "$real" "${real#/usr}" 2>/dev/null | sed -n '1s/[:,].*//p' || true)
    fi
    # The version as users read it in the launcher's message: without Debian's epoch ("2:").
    least=${package:+${least_version[$package]:-}}
    left_package[$soname]="$package ${package:+${least#*:}}"
    if [[ -n "$package" && -n "${least_version[$package]:-}" ]]; then
        left_lines+=("$soname  ($package >= ${least_version[$package]})")
    elif [[ -n "$package" ]]; then
        left_lines+=("$soname  ($package)")
    else
        left_lines+=("$soname")
    fi
done

# lib/requirements: what the launcher checks before it starts the window
# program, so that a system lacking it hears so in one line (program/SystemCheck.h
# reads it): the glibc and GLIBCXX versions asked, and each library left to the
# system that the program needs to start, with its Debian package and least
# version. Not those only Qt's GTK 3 platform theme needs (Qt goes on without
# it), nor the C library's own parts and the C++ library, which the versions
# cover.
start_needs=$(find "$bundle" -type f \( -name '*.so*' -o -name Tintarama.bin \) ! -path '*/plugins/platformthemes/*' |
    sort | while read -r file; do needed "$file"; done | sort -u)
{
    echo "# What Tintarama needs of the system; ./Tintarama checks it before it starts Tintarama.bin."
    echo "c-library $glibc_version"
    echo "c++-library $glibcxx_version"
    while read -r soname; do
        [[ -n "${left[$soname]:-}" && $soname != libstdc++.so.* ]] || continue
        c_library_part "$soname" && continue
        # shellcheck disable=SC2086 # package and version, either of them empty
        echo "library $soname" ${left_package[$soname]}
    done <<<"$start_needs"
} >"$bundle/lib/requirements"

# No pair split between the archive and the system.
splits=$(
    for soname in "${bundled_order[@]}"; do echo "archive ${bundled[$soname]}"; done
    for relative in "${plugin_files[@]}"; do echo "archive $qt_plugins/$relative"; done
    for soname in "${optional_order[@]}"; do echo "optional ${optional[$soname]}"; done
    for soname in "${!left[@]}"; do
        [[ -z "${library_path[$soname]:-}" ]] || echo "system ${library_path[$soname]}"
    done
) && splits=$(bash "$source_dir/scripts/library-pairs.sh" <<<"$splits") ||
    fail "a pair of libraries split between the archive and the system:"$'\n'"$splits"

# ------------------------------------------------------- the rest of the folder --
tahoma=/usr/share/wine/fonts/tahoma.ttf
[[ -f "$tahoma" ]] || fail "no $tahoma (Debian package fonts-wine)"
cp -- "$tahoma" "$bundle/fonts/tahoma.ttf"
cp -- /usr/share/doc/fonts-wine/copyright "$bundle/fonts/COPYING"

linux=$source_dir/res/linux
cp -- "$linux/qt.conf" "$bundle/"
install -m 755 -- "$linux/install-launcher.sh" "$linux/uninstall-launcher.sh" "$bundle/"
install -m 644 -- "$linux/desktop-entry.sh" "$linux/launcher-files.sh" \
    "$linux/example.tintarama.Tintarama.metainfo.xml" "$bundle/share/"
mkdir -p -- "$bundle/share/icons"
cp -R -- "$icon_theme" "$bundle/share/icons/hicolor"
sed -e "s/@VERSION@/$version/" -e "s/@GLIBC@/$glibc_version/" -e "s/@GLIBCXX@/$glibcxx_version/" \
    "$linux/README" >"$bundle/README"

# One folder, ordinary permissions, names in order, no owner of this machine,
# dated by the last commit.
find "$bundle" -type d -exec chmod 755 {} +
find "$bundle" -type f ! -perm -u+x -exec chmod 644 {} +
find "$bundle" -type f -perm -u+x -exec chmod 755 {} +
tar -C "$staging" --sort=name --owner=0 --group=0 --numeric-owner --mtime="@$SOURCE_DATE_EPOCH" -cf - "$name" |
    gzip -6 -n >"$archive.tmp"
mv -f -- "$archive.tmp" "$archive"

{
    echo "$(basename -- "$archive"): $(stat -c %s -- "$archive") bytes, $(du -sb -- "$bundle" | cut -f1) bytes unpacked"
    echo "needs glibc $glibc_version and libstdc++ GLIBCXX_$glibcxx_version or newer"
    echo "programs: Tintarama (checks the system, then starts Tintarama.bin; linked statically), Tintarama.bin (the window program)"
    echo "plugins:"
    printf '  plugins/%s\n' "${plugin_files[@]}"
    echo "libraries (found through NEEDED entries):"
    for soname in "${bundled_order[@]}"; do
        printf '  lib/%s  (from %s)\n' "$soname" "$(readlink -f -- "${bundled[$soname]}")"
    done
    echo "libraries used where the system has none, or one without the symbols asked of it (lib/optional/):"
    for soname in "${optional_order[@]}"; do
        if [[ -n "${own_library[$soname]:-}" ]]; then
            printf '  lib/optional/%s  (from %s, built here)\n' "$soname" "${own_library[$soname]#"$build_dir"/}"
        else
            printf '  lib/optional/%s  (from %s)\n' "$soname" "$(readlink -f -- "${optional[$soname]}")"
        fi
    done
    echo "left to the system (with the least version the carried files' Debian packages declare):"
    printf '  %s\n' "${left_lines[@]}" | sort
} >"$archive.contents.txt"
rm -rf -- "$staging"
write_checksums
cat -- "$archive.contents.txt"
