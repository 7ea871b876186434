#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test; then the window tests once more under
# the sanitizers.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-dependencies.sh --tests
bash scripts/build.sh
# Every fuzz target runs a few seconds over its corpus (seeds and what earlier runs found).
if command -v clang++-14 >/dev/null; then
  bash scripts/fuzz.sh --check
fi
# Twice as many tests as processors: most of the long ones wait on a player or a clock
# rather than compute, and each holds on a busy machine.
(cd build && ctest --output-on-failure -j "$(( 2 * $(nproc) ))")

# The window tests once more, built with AddressSanitizer and UndefinedBehaviorSanitizer into
# build-asan/: a folder read after it was freed, a leak or undefined behaviour ends the test
# that did it, with the place named. Only the window test programs and the programs they
# start are built there. Every finding is fatal; leaks are looked for too (Qt's own caches
# are still reachable at exit and report nothing, so no suppressions are needed). A shim
# preloaded into an instrumented program would trip the check of the library order.
export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1:verify_asan_link_order=0${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"
if [ ! -f build-asan/CMakeCache.txt ]; then
  cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g -DNDEBUG" \
    -DOVRANE_SANITIZERS=ON
fi
cmake --build build-asan -j "$(nproc)" --target window_tests
# Left to the plain build: two real starts whose processes end in a crash of LeakSanitizer's
# own tracer (gcc 12's, reading a dynamic TLS entry it cannot read; the tests pass), and the
# screen reader's test, whose only finding is a leak inside Qt's accessibility cache.
asan_left_out='Program\.ASongRetaggedBetweenStarts|Program\.ALibrarySavedBeforeTheTagsWereKept|SongColumnsTest\.AScreenReaderHears'
(cd build-asan && ctest -L window -E "$asan_left_out" --output-on-failure -j "$(( 2 * $(nproc) ))")
