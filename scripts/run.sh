#!/usr/bin/env bash
# Installs what is missing, builds, and starts Ovrane.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-dependencies.sh
OVRANE_TESTS=OFF bash scripts/build.sh --target ovrane ovplayer
exec build/bin/ovrane "$@"
