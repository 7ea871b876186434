#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-dependencies.sh --tests
bash scripts/build.sh
# Every fuzz target runs a few seconds over its corpus (seeds and what earlier runs found).
if command -v clang++-14 >/dev/null; then
  bash scripts/fuzz.sh --check
fi
cd build
# Twice as many tests as processors: most of the long ones wait on a player or a clock
# rather than compute, and each holds on a busy machine.
ctest --output-on-failure -j "$(( 2 * $(nproc) ))"
