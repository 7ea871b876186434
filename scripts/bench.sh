#!/usr/bin/env bash
# Builds and runs the benchmarks; each prints its ratio against a baseline measured in the
# same run.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-dependencies.sh
bash scripts/build.sh --target ovrane_bench
exec build/bin/ovrane_bench "$@"
