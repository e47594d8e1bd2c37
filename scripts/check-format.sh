#!/usr/bin/env bash
# Checks that C and C++ sources keep the layout of the tree's .clang-format. With file arguments it
# checks those; without, every C and C++ file git tracks (every such file below the tree when there
# is no git). Prints each file that drifts and exits 1 when any does.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
format=${CLANG_FORMAT:-clang-format}
if ! command -v "$format" >/dev/null 2>&1; then
  echo "check-format: $format not found (scripts/install-deps.sh installs it)" >&2
  exit 2
fi
list=$(mktemp)
report=$(mktemp)
trap 'rm -f "$list" "$report"' EXIT
if [ $# -gt 0 ]; then
  printf '%s\n' "$@" >"$list"
elif git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  git ls-files -- '*.c' '*.cpp' '*.h' >"$list"
else
  find . -path ./build\* -prune -o \( -name '*.c' -o -name '*.cpp' -o -name '*.h' \) -print >"$list"
fi
count=$(wc -l <"$list")
# clang-format names every file that would change ("<file>:<line>:<col>: error: code should be
# clang-formatted"); a file it cannot read fails the run too.
status=0
tr '\n' '\0' <"$list" | xargs -0 -n 100 -P "$(nproc)" "$format" --style=file:"$root/.clang-format" --dry-run --Werror \
  >/dev/null 2>"$report" || status=$?
if [ $status -ne 0 ]; then
  drifting=$(grep -oE '^[^:]+:[0-9]+:[0-9]+: error: code should be clang-formatted' "$report" | cut -d: -f1 | sort -u || true)
  if [ -n "$drifting" ]; then
    echo "Layout differs from .clang-format (run clang-format -i on these):"
    echo "$drifting"
  else
    cat "$report" >&2
  fi
  exit 1
fi
echo "check-format: $count files keep the layout"
