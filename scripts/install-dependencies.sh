#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Ovrane need, and only
# those that are missing: a machine that has them all is done in a moment.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev libgtest-dev
  libmpg123-dev mpg123
  libtag1-dev
  python3-mutagen eyed3
  xvfb xauth libxcb1-dev
  python3
  pulseaudio pulseaudio-utils lame
  playerctl dbus
  clang-14 libclang-rt-14-dev
)

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
