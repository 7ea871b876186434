#!/usr/bin/env bash
# Fails, naming each file, when a C++ file of the tree is not laid out as the tree's own
# .clang-format lays it out: the layout is then the same whoever wrote the lines, and a
# change shows only what it changes. Format a file with `clang-format -i FILE`; hand-laid
# tables stand between `// clang-format off` and `// clang-format on`.
#
#   check-format.sh            every C++ file git tracks in this checkout
#   check-format.sh FOLDER     every C++ file below FOLDER
set -euo pipefail
format="$(command -v clang-format-14 || command -v clang-format || true)"
if [ -z "$format" ]; then
  echo "clang-format is not installed (bash scripts/install-dependencies.sh --tests)" >&2
  exit 2
fi
if [ $# -gt 0 ]; then
  cd "$1"
  list() { find . -name '*.cpp' -print0 -o -name '*.h' -print0; }
else
  cd "$(dirname "$0")/.."
  list() { git ls-files -z -- '*.cpp' '*.h'; }
fi
failed=0
while IFS= read -r -d '' file; do
  if ! "$format" --dry-run --Werror "$file" >/dev/null 2>&1; then
    echo "not formatted: $file"
    failed=1
  fi
done < <(list)
[ "$failed" -eq 0 ] && echo "every C++ file is formatted"
exit "$failed"
