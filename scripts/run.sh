#!/usr/bin/env bash
# Installs what is missing, builds, and starts Ovrane.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-dependencies.sh
# The texts go beside the programs too: the program reads its tips, help and read-me there;
# the manual pages are made too, so that `cmake --install build` works after this build.
OVRANE_TESTS=OFF bash scripts/build.sh --target ovrane ovplayer ovrane_program_texts ovrane_packaged_gz
exec build/bin/ovrane "$@"
