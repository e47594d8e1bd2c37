#!/usr/bin/env bash
# bench/run-all.sh against one program per way a benchmark can end (bench/tests/BenchCheckCases.cpp,
# linked under each case's name into a folder of its own): the script's status and the line it must
# print for it.
#
#   bench/tests/run-all-cases.sh <run-all.sh> <bench_check_cases program>
set -uo pipefail

script=$1
program=$2
work=$(mktemp -d "${TMPDIR:-/tmp}/run-all-cases.XXXXXX")
trap 'rm -rf "$work"' EXIT

# programs | status | a line of the script's output
cases=(
  "agrees|0|^pass  agrees "
  "disagrees|1|^FAIL  disagrees: status 1"
  "wrong_answer_as_error|1|^FAIL  wrong_answer_as_error: status 1"
  "error_with_status_0|1|^FAIL  error_with_status_0: status 0"
  "error_with_status_0|1|ERROR OCCURRED: 'the sum is not the reference's'"
  "cannot_run|0|^skipped in cannot_run: the frobnicator is not installed$"
  "both_sides|0|^pass  both_sides "
  "one_side|1|compared nothing: the sums of both sides"
  "qt_application|0|^pass  qt_application "
  "agrees cannot_run|0|^2 passed, 0 failed$"
  "agrees wrong_answer_as_error cannot_run|1|^2 passed, 1 failed: wrong_answer_as_error$"
)

faults=0
n=0
for entry in "${cases[@]}"; do
  IFS='|' read -r programs expected line <<<"$entry"
  n=$((n + 1))
  folder="$work/case-$n"
  mkdir -p "$folder/bench" "$folder/tmp"
  for name in $programs; do ln -s "$program" "$folder/bench/$name"; done
  output=$(TMPDIR="$folder/tmp" VENTORA_BENCH_UNDER_XVFB=1 "$script" "$folder/bench" 2>&1)
  status=$?
  if [ "$status" -ne "$expected" ] || ! grep -qE -- "$line" <<<"$output"; then
    faults=$((faults + 1))
    echo "case $n ($programs): status $status, expected $expected and a line matching: $line"
    echo "$output" | sed 's/^/    /'
  fi
done
echo "$n cases, $faults wrong"
[ "$faults" -eq 0 ]
