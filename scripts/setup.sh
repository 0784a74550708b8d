#!/usr/bin/env bash
# Installs every Debian package the reader, its tools and its tests need.
# Safe to run again: apt-get skips what is already there.
set -euo pipefail

packages=(
  build-essential cmake pkg-config git python3
  libgtest-dev libgmock-dev libbenchmark-dev
  libsdl2-dev libopenmpt-dev libtomlplusplus-dev libpng-dev zlib1g-dev
  libavformat-dev libavcodec-dev libavutil-dev libswresample-dev libvpx-dev
  libvterm-dev libxmp-dev libncurses-dev ncurses-term kitty-terminfo foot-terminfo
  clang libclang-rt-14-dev
  xvfb xdotool libx11-dev tmux kitty foot xterm weston
  console-setup-linux fonts-terminus xfonts-base unifont
  fonts-spleen xfonts-efont-unicode-ib
  ansilove
  dpkg-dev file lintian man-db groff-base python3-xlib
  ffmpeg
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -q
"${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
