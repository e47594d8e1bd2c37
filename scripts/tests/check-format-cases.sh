#!/usr/bin/env bash
# scripts/check-format.sh against the names "git diff --name-only" may give it: the script's status,
# a line it must print, and a line it must not (a name it must not advise clang-format -i for).
#
#   scripts/tests/check-format-cases.sh <check-format.sh>
set -uo pipefail

script=$1
work=$(mktemp -d "${TMPDIR:-/tmp}/check-format-cases.XXXXXX")
trap 'rm -rf "$work"' EXIT
chmod 755 "$work"
# The script's own temporaries, also for the case that runs as nobody.
mkdir -m 1777 "$work/tmp"

# Files that clang-format would rewrite if it were given them.
printf '# Title\n\nA line of prose that runs on; and on, past the limit of one hundred and twenty columns of the layout, with (parentheses) {braces} and a trailing blank \n' >"$work/README.md"
printf 'add_library(foo STATIC foo.cpp)\nif(A)\n  target_link_libraries(foo PRIVATE bar)\nendif()\n' >"$work/CMakeLists.txt"
printf 'int  drifting( int a ){return a;}\n' >"$work/Drifting.cpp"
printf 'int kept(int a)\n{\n    return a;\n}\n' >"$work/Kept.cpp"
printf 'int hidden(int a)\n{\n    return a;\n}\n' >"$work/NoAccess.cpp"
chmod 000 "$work/NoAccess.cpp"
mkdir "$work/Folder.h"
mkfifo "$work/Pipe.cpp"
cp "$work/README.md" "$work/README.before"
cp "$work/CMakeLists.txt" "$work/CMakeLists.before"

# Root reads every file: the no-access case runs as nobody then.
as_reader=()
if [ "$(id -u)" -eq 0 ]; then
  as_reader=(setpriv --reuid=65534 --regid=65534 --clear-groups)
  if ! "${as_reader[@]}" test -x "$script" 2>/dev/null; then
    echo "nobody cannot run $script: the no-access case is left out"
    as_reader=(skip)
  fi
fi

# files | status | a line of the output | a line that must not be there ("" for none)
w=$work
cases=(
  "$w/README.md $w/CMakeLists.txt|0|^check-format: 0 files keep the layout$|clang-format -i"
  "$w/README.md $w/CMakeLists.txt|0|passed over: $w/README.md $w/CMakeLists.txt$|"
  "$w/README.md $w/CMakeLists.txt $w/Kept.cpp|0|^check-format: 1 files keep the layout$|"
  "$w/README.md $w/CMakeLists.txt $w/Drifting.cpp $w/Kept.cpp|1|^$w/Drifting.cpp$|^$w/(README.md|CMakeLists.txt|Kept.cpp)$"
  "$w/Missing.cpp $w/Kept.cpp|1|^$w/Missing.cpp \(no such file\)$|keep the layout"
  "$w/Folder.h|1|^$w/Folder.h \(a folder\)$|"
  "$w/Pipe.cpp $w/Drifting.cpp|1|^$w/Pipe.cpp \(not a regular file\)$|"
  "$w/Pipe.cpp $w/Drifting.cpp|1|^$w/Drifting.cpp$|"
  "$w/NoAccess.cpp $w/Kept.cpp|1|^$w/NoAccess.cpp \(no read access\)$|keep the layout"
)

faults=0
n=0
for entry in "${cases[@]}"; do
  IFS='|' read -r files expected line absent <<<"$entry"
  n=$((n + 1))
  runner=()
  if [[ $files == *NoAccess* ]]; then
    runner=("${as_reader[@]}")
    [ "${runner[*]}" != skip ] || continue
  fi
  # shellcheck disable=SC2086
  output=$(TMPDIR="$work/tmp" timeout 20 "${runner[@]}" "$script" $files 2>&1)
  status=$?
  if [ "$status" -ne "$expected" ] || ! grep -qE -- "$line" <<<"$output" ||
    { [ -n "$absent" ] && grep -qE -- "$absent" <<<"$output"; }; then
    faults=$((faults + 1))
    echo "case $n ($files): status $status, expected $expected, a line matching: $line${absent:+, none matching: $absent}"
    echo "$output" | sed 's/^/    /'
  fi
done
# Passed over means left alone.
if ! cmp -s "$work/README.md" "$work/README.before" || ! cmp -s "$work/CMakeLists.txt" "$work/CMakeLists.before"; then
  faults=$((faults + 1))
  echo "README.md or CMakeLists.txt changed"
fi
echo "$n cases, $faults wrong"
[ "$faults" -eq 0 ]
