#!/usr/bin/env bash
# Configures (once) and builds the program and its tests into build/. With OVRANE_TESTS=OFF
# (the run command) a build folder that is not configured yet leaves the tests out, so
# GoogleTest need not be installed; a later build with the tests turns them on.
set -euo pipefail
cd "$(dirname "$0")/.."
tests="${OVRANE_TESTS:-ON}"
if [ ! -f build/CMakeCache.txt ]; then
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DOVRANE_TESTS="$tests"
elif [ "$tests" = ON ] && grep -q '^OVRANE_TESTS:BOOL=OFF$' build/CMakeCache.txt; then
  cmake -S . -B build -DOVRANE_TESTS=ON
fi
cmake --build build -j "$(nproc)" "$@"
