#!/usr/bin/env bash
# Installs the Debian packages Ovrane needs, and only those that are missing: a machine that
# has them all is done in a moment.
#
#   bash scripts/install-dependencies.sh            what building and running need (run.sh)
#   bash scripts/install-dependencies.sh --package  and what making the Debian package needs
#   bash scripts/install-dependencies.sh --tests    and the test and fuzz tools (test.sh)
#
# With --list after the choice, it prints the packages instead (one a line) and installs nothing.
set -euo pipefail

# Building and running the program.
build_and_run=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev
  libmpg123-dev mpg123
  libtag1-dev
  zlib1g-dev
)

# Making the Debian package (dpkg-shlibdeps of build-essential's dpkg-dev finds the library
# dependencies; CPack asks file which installed files are programs) and checking it.
package=(
  file lintian
)

# The tests and the fuzz targets, and the outside programs they check the program with.
tests=(
  libgtest-dev
  python3-mutagen eyed3
  xvfb xauth libxcb1-dev
  python3
  pulseaudio pulseaudio-utils lame
  playerctl dbus dbus-x11  # dbus-x11: the bus a start without one must not make
  clang-14 libclang-rt-14-dev clang-format
  desktop-file-utils appstream shared-mime-info xdg-utils libfile-mimeinfo-perl
)

packages=("${build_and_run[@]}")
case "${1:-}" in
  "" | --list) ;;
  --package) packages+=("${package[@]}") ;;
  --tests) packages+=("${package[@]}" "${tests[@]}") ;;
  *) echo "usage: $0 [--package | --tests] [--list]" >&2; exit 2 ;;
esac
if [ "${2:-}" = --list ] || [ "${1:-}" = --list ]; then
  printf '%s\n' "${packages[@]}"
  exit 0
fi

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
