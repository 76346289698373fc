#!/usr/bin/env bash
# Makes the portable Linux archive Tintarama-<version>-linux-x86_64.tar.gz from
# a build: the program with the Qt libraries and plugins it loads, found by
# following their real dependencies, Wine's Tahoma, the menu launcher scripts
# and the icon in PNG form.
#
# Usage: package-linux.sh BUILD_DIR OUTPUT_DIR
# BUILD_DIR holds the built Tintarama and res/icon/hicolor (CMake targets
# Tintarama and tintarama_icon_pngs); the archive and a list of what it
# bundles, <archive>.contents.txt, go into OUTPUT_DIR, listed with their
# checksums in OUTPUT_DIR/SHA256SUMS. The same build gives the same bytes:
# the archive is dated by the last commit, its entries sorted, owned by root.
set -euo pipefail

source "$(dirname -- "${BASH_SOURCE[0]}")/package-common.sh"
package_start package-linux.sh "patchelf readelf ldd strip dpkg-query tar gzip flock sha256sum" "$@"

program=$build_dir/Tintarama
icon_theme=$build_dir/res/icon/hicolor
[[ -x "$program" ]] || fail "no program at $program"
[[ -d "$icon_theme" ]] || fail "no icon theme at $icon_theme"
qt_plugins=$(qtpaths6 --query QT_INSTALL_PLUGINS)

name=Tintarama-$version
archive=$output_dir/$name-linux-x86_64.tar.gz
staging=$output_dir/staging
bundle=$staging/$name
rm -rf -- "$staging"
mkdir -p -- "$bundle/lib" "$bundle/plugins" "$bundle/fonts" "$bundle/licenses" "$bundle/share"

# ------------------------------------------------------------ what to leave --
# Libraries that stay the user's system's own, as portable Linux bundles
# commonly leave them, together with whatever only they depend on:
#  - the C library (glibc: ld-linux, libc, libm, libdl, libpthread, librt,
#    libresolv, libutil, libanl, libmvec): a program cannot bring its own;
#  - the compiler's runtime (libstdc++, libgcc_s): the system's OpenGL drivers
#    load into the program and need the system's copy, which is the newer one;
#  - OpenGL, EGL, GLX and the drivers behind them (libGL*, libEGL, libOpenGL,
#    libgbm, libdrm, libvulkan): they must match the graphics hardware;
#  - the X11 core (libX11, libX11-xcb, libxcb itself, libXau, libXdmcp): the
#    drivers use them too; the xcb extension libraries are bundled;
#  - fontconfig and FreeType: they read the system's font configuration and
#    caches, whose format follows their version;
#  - zlib: used by all of the above, on every system, stable for decades;
#  - GLib (libglib, libgobject, libgio, libgmodule, libgthread): Qt's event
#    loop runs on it and so does the desktop's GTK; a process holds one copy,
#    which must be the one GTK was built with, and every desktop has it;
#  - GTK 3 and what it draws with (GTK, GDK, Pango, Cairo, GdkPixbuf, ATK):
#    only the GTK platform theme plugin needs them, to draw in the colours of
#    a GNOME desktop, and it must use the desktop's own; where they are
#    missing, Qt cannot load the plugin and keeps its own palette.
system_library()
{
    case $1 in
    ld-linux*.so* | libc.so.* | libm.so.* | libdl.so.* | libpthread.so.* | librt.so.* | \
        libresolv.so.* | libutil.so.* | libanl.so.* | libmvec.so.*) return 0 ;;
    libstdc++.so.* | libgcc_s.so.*) return 0 ;;
    libGL.so.* | libGLX.so.* | libGLdispatch.so.* | libOpenGL.so.* | libGLES*.so.* | libEGL.so.* | \
        libgbm.so.* | libdrm.so.* | libvulkan.so.*) return 0 ;;
    libX11.so.* | libX11-xcb.so.* | libxcb.so.* | libXau.so.* | libXdmcp.so.*) return 0 ;;
    libfontconfig.so.* | libfreetype.so.*) return 0 ;;
    libz.so.*) return 0 ;;
    libglib-2.0.so.* | libgobject-2.0.so.* | libgio-2.0.so.* | libgmodule-2.0.so.* | \
        libgthread-2.0.so.*) return 0 ;;
    libgtk-3.so.* | libgdk-3.so.* | libpango-1.0.so.* | libpangocairo-1.0.so.* | libpangoft2-1.0.so.* | \
        libcairo.so.* | libcairo-gobject.so.* | libgdk_pixbuf-2.0.so.* | libatk-1.0.so.*) return 0 ;;
    esac
    return 1
}

# ------------------------------------------------------- what the program loads --
# Plugins that Qt loads by name at run time, which no dependency list shows:
# on an X11 desktop the xcb platform, the OpenGL integrations and input
# methods (compose keys, IBus) that the xcb platform loads, and the image
# format of the program's icon, which its resources hold as an .ico; and on
# GNOME and the other GTK desktops, the GTK 3 platform theme, through which
# the window takes the desktop's colours. Qt's Wayland platform is left out:
# the window places itself through X11, and Wayland desktops run it through
# XWayland.
plugins=(platforms/libqxcb.so platforminputcontexts/*.so xcbglintegrations/*.so imageformats/libqico.so
    platformthemes/libqgtk3.so)

# Every library an ELF file needs, followed through the libraries it needs in
# turn (readelf's NEEDED entries, resolved to files by ldd as the loader
# would), stopping at the system's own.
declare -A library_path=() bundled=() left=()
bundled_order=()

follow()
{
    local file=$1 soname path
    while read -r soname path; do
        [[ -n "$path" && "$path" != "not" ]] && library_path[$soname]=$path
    done < <(ldd "$file" | awk '$2 == "=>" { print $1, $3 }')
    while read -r soname; do
        if system_library "$soname"; then
            left[$soname]=1
            continue
        fi
        [[ -n "${bundled[$soname]:-}" ]] && continue
        path=${library_path[$soname]:-}
        [[ -n "$path" ]] || fail "$file needs $soname, which the loader cannot find"
        bundled[$soname]=$path
        bundled_order+=("$soname")
        follow "$path"
    done < <(readelf -d "$file" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
}

# put_elf SOURCE TARGET RUNPATH: a copy without symbols, finding its libraries in RUNPATH.
put_elf()
{
    cp -L -- "$1" "$2"
    chmod u+w -- "$2"
    strip --strip-unneeded -- "$2"
    patchelf --set-rpath "$3" "$2"
}

put_elf "$program" "$bundle/Tintarama" '$ORIGIN/lib'
follow "$program"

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
        follow "$plugin"
    done
done
shopt -u nullglob

for soname in "${bundled_order[@]}"; do
    put_elf "${bundled[$soname]}" "$bundle/lib/$soname" '$ORIGIN'
done

# Every ELF file of the bundle finds each library it needs in the bundle or
# among the system's own.
while IFS= read -r -d '' file; do
    while read -r soname; do
        system_library "$soname" || [[ -f "$bundle/lib/$soname" ]] ||
            fail "${file#"$bundle"/} needs $soname, which is neither bundled nor the system's"
    done < <(readelf -d "$file" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
done < <(find "$bundle" -type f \( -name '*.so*' -o -name Tintarama \) -print0)

# The oldest systems it runs on: the newest glibc and libstdc++ symbol
# versions that any file of the bundle asks for.
newest_version()
{
    find "$bundle" -type f \( -name '*.so*' -o -name Tintarama \) -exec readelf -V --wide {} + 2>/dev/null |
        grep -o "Name: $1_[0-9.]*" | sed "s/Name: $1_//" | sort -uV | tail -n 1
}
glibc_version=$(newest_version GLIBC)
glibcxx_version=$(newest_version GLIBCXX)

# ----------------------------------------------------------- licence texts --
# The copyright file of each Debian package that a bundled file comes from,
# and the source package and version that built it.
declare -A package_of=()
sources=()
for soname in "${bundled_order[@]}"; do
    sources+=("${bundled[$soname]}")
done
for relative in "${plugin_files[@]}"; do
    sources+=("$qt_plugins/$relative")
done
# dpkg knows each file by the path its package installed, with or without
# the /usr of a merged /usr.
queries=()
for path in "${sources[@]}"; do
    real=$(readlink -f -- "$path")
    queries+=("$real" "${real#/usr}")
done
# Lines "package[:arch][, other]: path".
while IFS=$'\t' read -r package path; do
    package=${package%%,*}
    package_of[$path]=${package%%:*}
done < <(dpkg-query -S -- "${queries[@]}" 2>/dev/null | sed -n 's|^\([^ ][^/]*\): \(/.*\)$|\1\t\2|p' || true)
declare -A packages=()
for path in "${sources[@]}"; do
    real=$(readlink -f -- "$path")
    package=${package_of[$real]:-${package_of[${real#/usr}]:-}}
    [[ -n "$package" ]] || fail "no Debian package holds $path"
    packages[$package]=1
done
for package in "${!packages[@]}"; do
    cp -- "/usr/share/doc/$package/copyright" "$bundle/licenses/$package.copyright"
done
{
    echo "Debian 12 packages whose files are in lib/ and plugins/, with the source package"
    echo "and version that built each (sources: https://snapshot.debian.org/):"
    for package in "${!packages[@]}"; do
        dpkg-query -W -f='${Package} ${Version}  source: ${source:Package} ${source:Version}\n' "$package"
    done | sort
} >"$bundle/licenses/SOURCES"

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
    echo "plugins:"
    printf '  plugins/%s\n' "${plugin_files[@]}"
    echo "libraries (found through NEEDED entries):"
    for soname in "${bundled_order[@]}"; do
        printf '  lib/%s  (from %s)\n' "$soname" "${bundled[$soname]}"
    done
    echo "left to the system:"
    printf '  %s\n' "${!left[@]}" | sort
} >"$archive.contents.txt"
rm -rf -- "$staging"
write_checksums
cat -- "$archive.contents.txt"
