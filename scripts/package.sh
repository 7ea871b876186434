#!/usr/bin/env bash
# Builds the Debian package in build-package/: a Release build of the programs alone, with
# Debian's hardening flags, stripped, installed to /usr, its library dependencies worked out
# from the binaries. Prints the package's path; lintian checks it when it is installed.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-dependencies.sh --package
out="${PACKAGE_BUILD:-build-package}"
export DEB_BUILD_MAINT_OPTIONS="hardening=+all"
cmake -S . -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=Release -DOVRANE_TESTS=OFF \
  -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)" \
  -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" >/dev/null
cmake --build "$out" -j "${JOBS:-$(nproc)}"
rm -f "$out"/ovrane_*.deb
(cd "$out" && cpack -G DEB >/dev/null)
deb=$(ls "$out"/ovrane_*.deb)
if command -v lintian >/dev/null; then
  lintian --info "$deb" || { echo "lintian found errors in $deb" >&2; exit 1; }
fi
echo "$deb"
