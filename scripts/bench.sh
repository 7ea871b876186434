#!/usr/bin/env bash
# Builds and runs the benchmarks (those of the suites whose name holds the argument, or
# all). Each line is measured in turns with its baseline; one table of medians comes at the
# end, and the exit status is 1 when a line is over its target. With --scale [largest], the
# scale table instead.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-dependencies.sh --tests
bash scripts/build.sh --target ovrane_bench
exec build/bin/ovrane_bench "$@"
