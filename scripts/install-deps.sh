#!/usr/bin/env bash
# Installs the Debian packages this project builds, runs and tests with.
# Quick and silent when everything is already there.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  googletest libgtest-dev libgmock-dev
  qt6-base-dev qt6-tools-dev libqt6opengl6-dev libgl-dev qt6-gtk-platformtheme
  fonts-wine fonts-dejavu-core
  xvfb xdotool x11-utils icewm
  libx11-dev libxcb1-dev libxcb-xtest0-dev libxcb-xkb-dev libxkbcommon-dev
  patchelf desktop-file-utils appstream
  dbus dbus-daemon at-spi2-core python3 python3-gi gir1.2-atspi-2.0 gir1.2-glib-2.0
  orca speech-dispatcher speech-dispatcher-espeak-ng espeak-ng
  g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 mingw-w64-x86-64-dev wine64 wine
  python3-pefile zip
  fuse3 libfuse3-dev
  debootstrap bubblewrap
  clang-14 libclang-rt-14-dev clang-format-14
)
# --bench: also the tools `make bench` compares the program with, and profilers.
if [[ ${1:-} == --bench ]]; then
  packages+=(imagemagick graphicsmagick python3-pil linux-perf valgrind)
fi

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done

if ((${#missing[@]} == 0)); then
  exit 0
fi

if [[ $(id -u) -ne 0 ]]; then
  sudo=sudo
else
  sudo=
fi

echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
