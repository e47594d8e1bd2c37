#!/usr/bin/env bash
# Runs benchmark programs of a build at their real sizes and prints the table that their header
# comments' figures are taken from: for each program the machine it ran on (the cores it was given,
# the processor, the load, its niceness) and, per benchmark row, the median of the repetitions' real
# and CPU times and their counters (ratios, rates, sizes), then what the program wrote to standard
# error (the ratios and stage times some print). One run refreshes every comment.
#
#   bench/figures.sh [<build>/bench] [<program>...]      (default: build/bench, every program)
#
# The largest sizes of a few programs take minutes a row and run only under a filter of their own,
# which this table leaves out (largest, below; the README names them). bench/run-all.sh checks the
# answers at the smallest sizes instead. On a machine shared with others, give the run two cores of
# its own and the lowest priority, as the comments' figures were measured:
#
#   nice -n 19 taskset -c 0,1 bench/figures.sh
#
# VENTORA_FIGURES_REPETITIONS: repetitions of each row (default 3; the table gives their medians).
# VENTORA_BENCH_TIMEOUT: seconds per program (default 3600). As for bench/run-all.sh: give TMPDIR a
# folder of its own, VENTORA_TEST_MYSQL_SOCKET names the MariaDB test server (geocoding,
# region_compile), and without a display the run goes through xvfb-run for the OpenGL programs.
# Exit status: 1 when a program failed (its rows are printed as far as it wrote them), else 0.
set -uo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
dir=$root/build/bench
if [ $# -gt 0 ] && [ -d "$1" ]; then
  dir=$1
  shift
fi
if [ ! -d "$dir" ]; then
  echo "figures: no folder $dir" >&2
  exit 1
fi
dir=$(cd "$dir" && pwd)

. "$root/bench/run-environment.sh" "$dir" "$@"
streams=$(mktemp -d "$tmp/figures-streams.XXXXXX")
trap 'rm -rf "$streams" ${runtime:+"$runtime"}' EXIT
repetitions=${VENTORA_FIGURES_REPETITIONS:-3}
timeout_seconds=${VENTORA_BENCH_TIMEOUT:-3600}

# The filter of a program's largest sizes, run only when asked for by it.
largest() {
  case "$1" in
    poi_compile | region_compile) echo "/10000000/" ;;
    path_segment_reduction) echo "/3000000/" ;;
    track_formats) echo "/1000000/" ;;
  esac
}

machine() {
  local model load memory
  model=$(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -1)
  load=$(cut -d' ' -f1-3 /proc/loadavg)
  memory=$(awk '/^MemTotal:/ { printf "%.0f GB", $2 / 1048576 }' /proc/meminfo)
  echo "$(date -u '+%Y-%m-%d %H:%M UTC'), $(nproc) of $(nproc --all) cores ($model, $memory), niceness $(nice), load $load"
}

# The table of a program's JSON: the medians of the repetitions (the runs themselves without
# repetitions), then the errors.
table() {
  jq -r '
    def standard: ["name","run_name","run_type","repetitions","repetition_index","threads","iterations",
      "real_time","cpu_time","time_unit","aggregate_name","aggregate_unit","family_index",
      "per_family_instance_index","error_occurred","error_message","label"];
    def number: if type != "number" then tostring
      elif . == 0 then "0"
      else (. as $x | ($x | fabs | log10 | floor) as $e | pow(10; 3 - $e) as $m
        | if $e >= 3 then ($x / pow(10; $e - 3) | round) * pow(10; $e - 3) | tostring
          else ($x * $m | round) / $m | tostring end) end;
    (.benchmarks // []) as $all
    | ($all | map(select(.run_type == "aggregate")) | length > 0) as $aggregated
    | $all[]
    | select(if .error_occurred == true then true
        elif $aggregated then (.run_type == "aggregate" and .aggregate_name == "median")
        else true end)
    | if .error_occurred == true then "  \(.run_name // .name)  ERROR: \(.error_message)"
      else "  \(.run_name // .name)  real \(.real_time | number) \(.time_unit)  cpu \(.cpu_time | number) \(.time_unit)"
        + ([to_entries[] | select(.key as $k | standard | index($k) | not)
            | "  \(.key)=\(.value | number)"] | join(""))
        + (if .label then "  [\(.label)]" else "" end)
      end' "$1" | awk '!seen[$0]++'
}

programs=("$@")
if [ ${#programs[@]} -eq 0 ]; then
  for program in "$dir"/*; do
    [ -f "$program" ] && [ -x "$program" ] && programs+=("$(basename "$program")")
  done
fi
status=0
for name in "${programs[@]}"; do
  program=$dir/$name
  if [ ! -x "$program" ]; then
    echo "== $name: no such program in $dir"
    status=1
    continue
  fi
  options=(--benchmark_format=json "--benchmark_repetitions=$repetitions")
  [ "$repetitions" -gt 1 ] && options+=(--benchmark_report_aggregates_only=true)
  leftOut=$(largest "$name")
  [ -n "$leftOut" ] && options+=("--benchmark_filter=-$leftOut")
  echo "== $name ($(machine))"
  echo "   $name ${options[*]}"
  start=$(date +%s)
  timeout "$timeout_seconds" "$program" "${options[@]}" >"$streams/out" 2>"$streams/err" </dev/null
  result=$?
  table "$streams/out" 2>/dev/null
  grep -v '^[[:space:]]*$' "$streams/err" | tail -n 40 | sed 's/^/  | /'
  echo "   status $result, $(($(date +%s) - start)) s"
  [ $result -eq 0 ] || status=1
done
exit $status
