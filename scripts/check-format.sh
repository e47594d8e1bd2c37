#!/usr/bin/env bash
# Checks that C and C++ sources keep the layout of the tree's .clang-format. With file arguments it
# checks those that are C or C++ sources by their suffix and passes over the rest (a README or a
# CMakeLists.txt, as "git diff --name-only" lists them, is no source: clang-format would wreck it);
# without, every C and C++ file git tracks (every such file below the tree when there is no git).
# Prints each file that drifts and each file it cannot read (missing, a folder, no read access),
# and exits 1 when there is any.
#
#   scripts/check-format.sh [<file>...]      (names relative to the root of the tree, or absolute)
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
# Names are taken from the root of the tree, as git lists them.
cd "$root"
format=${CLANG_FORMAT:-clang-format}
if ! command -v "$format" >/dev/null 2>&1; then
  echo "check-format: $format not found (scripts/install-deps.sh installs it)" >&2
  exit 2
fi
# The suffixes of the C and C++ sources.
suffixes=(c cc cpp cxx h hh hpp hxx)
is_source() {
  local suffix=${1##*.}
  [ "$suffix" != "$1" ] || return 1
  local s
  for s in "${suffixes[@]}"; do [ "$suffix" = "$s" ] && return 0; done
  return 1
}

list=$(mktemp)
report=$(mktemp)
trap 'rm -f "$list" "$report"' EXIT
skipped=()
unreadable=()
if [ $# -gt 0 ]; then
  for file in "$@"; do
    if ! is_source "$file"; then
      skipped+=("$file")
    elif [ -d "$file" ]; then
      unreadable+=("$file (a folder)")
    elif [ ! -e "$file" ]; then
      unreadable+=("$file (no such file)")
    elif [ ! -f "$file" ]; then
      # clang-format would wait on a FIFO for good.
      unreadable+=("$file (not a regular file)")
    elif [ ! -r "$file" ]; then
      unreadable+=("$file (no read access)")
    else
      printf '%s\n' "$file" >>"$list"
    fi
  done
else
  patterns=()
  for s in "${suffixes[@]}"; do patterns+=("*.$s"); done
  if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git ls-files -- "${patterns[@]}" >"$list"
  else
    names=()
    for p in "${patterns[@]}"; do names+=(-o -name "$p"); done
    find . -path ./build\* -prune -o \( "${names[@]:1}" \) -print >"$list"
  fi
fi
count=$(wc -l <"$list")
if [ ${#skipped[@]} -gt 0 ]; then
  echo "check-format: not C or C++ sources, passed over: ${skipped[*]}"
fi

# clang-format names every file that would change ("<file>:<line>:<col>: error: code should be
# clang-formatted"); its other errors do not name the file, so they are shown as they come.
status=0
if [ "$count" -gt 0 ]; then
  tr '\n' '\0' <"$list" | xargs -0 -n 100 -P "$(nproc)" "$format" --style=file:"$root/.clang-format" --dry-run --Werror \
    >/dev/null 2>"$report" || status=$?
fi
drifting=$(grep -oE '^[^:]+:[0-9]+:[0-9]+: error: code should be clang-formatted' "$report" | cut -d: -f1 | sort -u || true)
if [ -n "$drifting" ]; then
  echo "Layout differs from .clang-format (run clang-format -i on these):"
  echo "$drifting"
elif [ $status -ne 0 ]; then
  cat "$report" >&2
fi
if [ ${#unreadable[@]} -gt 0 ]; then
  echo "check-format: cannot read these:"
  printf '%s\n' "${unreadable[@]}"
fi
if [ $status -ne 0 ] || [ ${#unreadable[@]} -gt 0 ]; then
  exit 1
fi
echo "check-format: $count files keep the layout"
