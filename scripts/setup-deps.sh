#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, or says which are missing.
set -eu
# libsdl2-dev and libpng-dev: the graphics window, audio and PNG screenshots; xvfb, xdotool and
# x11-apps (xwd): the real-window test; clang with its runtime: the fuzz targets; groff-base: the manual page check.
packages=(g++ cmake ninja-build make libgtest-dev libncurses-dev python3 libsdl2-dev libpng-dev
          xvfb xdotool x11-apps clang libclang-rt-14-dev groff-base)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
if [ "$(id -u)" -eq 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq "${missing[@]}"
else
  echo "Missing Debian packages. Install them with:" >&2
  echo "  sudo apt-get install -y ${missing[*]}" >&2
  exit 1
fi
