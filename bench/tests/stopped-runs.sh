#!/usr/bin/env bash
# Benchmark programs stopped by SIGTERM and SIGINT half-way through their run: each must remove its
# run folder (TMPDIR is as it was before) and end every process it started, and their children.
#
#   bench/tests/stopped-runs.sh <bench_check_cases program> <track_formats program>
#
# The stopped_run case (bench/tests/BenchCheckCases.cpp) has a file in its run folder and a child with
# a child of its own when it says "started"; track_formats is stopped while gpsbabel runs (the case
# is left out where gpsbabel is not installed).
set -uo pipefail

cases_program=$(realpath "$1")
track_formats=$(realpath "$2")
work=$(mktemp -d "${TMPDIR:-/tmp}/stopped-runs.XXXXXX")
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen

# The processes below a process, its own children's children too.
descendants() {
  local child
  for child in $(pgrep -P "$1"); do
    echo "$child"
    descendants "$child"
  done
}

faults=0
# name | signal | program and arguments (a stopped_run link is made for the case program)
cases=("stopped_run|TERM|stopped_run" "stopped_run|INT|stopped_run")
if command -v gpsbabel >/dev/null 2>&1; then
  cases+=("track_formats|TERM|$track_formats --benchmark_filter=Gpsbabel")
fi
n=0
for entry in "${cases[@]}"; do
  IFS='|' read -r name signal command <<<"$entry"
  n=$((n + 1))
  tmp="$work/case-$n"
  mkdir -p "$tmp"
  ln -sf "$cases_program" "$work/stopped_run"
  read -r -a words <<<"$command"
  [ "${words[0]}" = stopped_run ] && words[0]=$work/stopped_run
  # Its own process group, as a shell job: a signal to the program alone reaches none of its children.
  TMPDIR=$tmp VENTORA_TRACK_FORMATS_POINTS=200000 setsid "${words[@]}" >"$work/out-$n" 2>&1 </dev/null &
  pid=$!
  # Until the program has started a process of its own (bounded: 120 s).
  started=
  for _ in $(seq 1 1200); do
    started=$(descendants "$pid")
    [ -n "$started" ] && [ -n "$(ls -A "$tmp")" ] && break
    started=
    sleep 0.1
  done
  if [ -z "$started" ]; then
    echo "case $n ($name): no process of its own appeared"
    tail -n 5 "$work/out-$n"
    kill -KILL "$pid" 2>/dev/null
    faults=$((faults + 1))
    continue
  fi
  sleep 0.2
  started=$(descendants "$pid")
  kill -"$signal" "$pid"
  # A run stopped must end within seconds (bounded: 20 s).
  for _ in $(seq 1 200); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  wrong=
  if kill -0 "$pid" 2>/dev/null; then
    echo "case $n ($name): still running 20 s after SIG$signal"
    kill -KILL "$pid"
    wrong=yes
  fi
  wait "$pid" 2>/dev/null
  left=
  for child in $started; do
    state=$(awk '{ print $3 }' "/proc/$child/stat" 2>/dev/null)
    [ -n "$state" ] && [ "$state" != Z ] && left="$left $child($(cat "/proc/$child/comm" 2>/dev/null))"
  done
  if [ -n "$left" ]; then
    echo "case $n ($name): processes it started still run after SIG$signal:$left"
    kill -KILL $started 2>/dev/null
    wrong=yes
  fi
  if [ -n "$(ls -A "$tmp")" ]; then
    echo "case $n ($name): left behind in TMPDIR after SIG$signal: $(ls -A "$tmp" | tr '\n' ' ')"
    wrong=yes
  fi
  [ -z "$wrong" ] || faults=$((faults + 1))
done
if [ "$faults" -ne 0 ]; then
  echo "$faults of $n stopped runs went wrong"
  exit 1
fi
echo "$n stopped runs left nothing behind"
