#!/usr/bin/env bash
# Installs every Debian package the game, the asset generator and the tests need.
# Safe to run again: apt-get skips what is already there.
set -euo pipefail

PACKAGES=(
  # toolchain
  build-essential cmake pkg-config ccache git clang libclang-rt-14-dev
  # the game
  libsdl2-dev libsdl2-image-dev libglew-dev libgl-dev libopenal-dev libopenal1
  libavcodec-dev libavformat-dev libavutil-dev libswscale-dev libboost-dev
  # the asset generator
  libcairo2-dev libfreetype-dev fonts-dejavu-core libpng-dev
  # tests and benchmarks
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth xdotool imagemagick x11-utils mesa-utils libgl1-mesa-dri
  sox ffmpeg procps psmisc time python3 desktop-file-utils
)

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ "${#missing[@]}" -eq 0 ]; then
  echo "install-deps: everything is installed"
  exit 0
fi

echo "install-deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
$SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
