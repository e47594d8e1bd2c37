#!/usr/bin/env bash
# Runs every benchmark program of a build once, briefly and at its smallest sizes, as a check of its
# answers rather than of its speed: each program must end with status 0 (it ends with 1 when one of
# its answers disagreed with its reference's, a benchmark failed, an argument was not understood or
# no benchmark ran), write JSON that parses to its standard output (it runs with
# --benchmark_format=json) and report no error other than "cannot run: ..." (a missing tool, server
# or display: such benchmarks are listed as skipped), and the run must leave $TMPDIR as it found it
# (its entries are listed before and after).
#
#   bench/run-all.sh [<build>/bench]         (default: build/bench of this tree)
#
# Give TMPDIR a folder of its own: other programs' files in a shared one would count as left behind.
# The programs that need the MariaDB test server (geocoding, region_compile) find its socket in
# VENTORA_TEST_MYSQL_SOCKET, as the tests do (scripts/mariadb-fixture.sh start <folder>); without it
# they skip those benchmarks, which the summary lists. Without a display the run goes through
# xvfb-run for the OpenGL programs. VENTORA_BENCH_TIMEOUT: seconds per program (default 900).
# Exit status: 0 when every program passed and TMPDIR was left as found, else 1.
set -uo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
dir=${1:-$root/build/bench}
if [ ! -d "$dir" ]; then
  echo "run-all: no folder $dir" >&2
  exit 1
fi
dir=$(cd "$dir" && pwd)

# Scratch folders go below TMPDIR, which is the one checked; Qt's runtime folder is made before the
# listing and removed after it.
. "$root/bench/run-environment.sh" "$dir"
[ -z "$runtime" ] || trap 'rm -rf "$runtime"' EXIT

timeout_seconds=${VENTORA_BENCH_TIMEOUT:-900}

# The variables that give a program its smallest sizes.
variables() {
  case "$1" in
    device_drop_copy) echo "VENTORA_DROP_COPY_MIB=1" ;;
    geocoding) echo "VENTORA_GEOCODING_ROAD_ELEMENTS=4000" ;;
    gpx_format) echo "VENTORA_GPX_FORMAT_POINTS=1000" ;;
    long_imports) echo "VENTORA_LONG_IMPORTS_DIVISOR=100" ;;
    map_polygons) echo "MAP_POLYGONS_GRID=20" ;;
    object_database) echo "VENTORA_OBJECT_DATABASE_RECORDS=20000" ;;
    poi_import) echo "VENTORA_POI_IMPORT_COUNT=5000" ;;
    public_traffic) echo "VENTORA_PUBLIC_TRAFFIC_OBJECTS=5000" ;;
    routing_block) echo "VENTORA_BENCH_EDGES=2500" ;;
    routing_import) echo "VENTORA_ROUTING_IMPORT_CROSSINGS=20" ;;
    terrain_flight) echo "VENTORA_TERRAIN_FLIGHT_SECONDS=0.1" ;;
    tile_pyramid_export) echo "VENTORA_TILE_PYRAMID_TILES=12" ;;
    tmc_stage) echo "VENTORA_TMC_BENCH_LOCATIONS=1000" ;;
    track_formats) echo "VENTORA_TRACK_FORMATS_POINTS=1000" ;;
    view3d_flight) echo "VENTORA_VIEW3D_FLIGHT_SECONDS=0.1" ;;
  esac
}

# The arguments that pick a program's smallest sizes, after JSON output and a short minimum time for
# every benchmark.
arguments() {
  echo "--benchmark_format=json"
  echo "--benchmark_min_time=0.01"
  case "$1" in
    region_compile | routing_edge_search | gps_track_download | placemark_import | point_imports | view2d_signs)
      echo "--benchmark_filter=/10000/" ;;
    path_segment_reduction | phone_tour_import | poi_compile) echo "--benchmark_filter=/100000/" ;;
    xml_gate) echo "--benchmark_filter=/1000$" ;;
    object_tree_loops) echo "--benchmark_filter=[/:]10000/" ;;
    view3d_signs) echo "--benchmark_filter=[/:]1000(/|$)" ;;
    object_list_selection) echo "--benchmark_filter=/1000(/|$)" ;;
    profile_window) echo "--benchmark_filter=[/:]10000(/|$)" ;;
    delaunay_insertion | delaunay_insertion_reference) echo "--benchmark_filter=/100000/" ;;
    surface_approximation) echo "--benchmark_filter=/100/" ;;
    polygon_triangulation) echo "--benchmark_filter=vertices:3000(/|$)" ;;
    companion_tools) echo "--benchmark_filter=^BM_(Boxwright|XmllintStream)/100000/|^BM_(Tilepress|TarGzip)/10000/" ;;
    # glmark2's rows run a fixed ten seconds and give no answer to check.
    offscreen_texture_scene | terrain_flight | view2d_frames | view3d_flight) echo "--benchmark_filter=-Glmark2" ;;
  esac
}

# The errors that a program's JSON reports, one "ERROR OCCURRED: '<message>'" line each.
json_errors() {
  jq -r '.benchmarks[]? | select(.error_occurred == true) | "ERROR OCCURRED: '"'"'" + .error_message + "'"'"'"' "$1"
}

listing() {
  (cd "$tmp" && find . -mindepth 1 -maxdepth 1 -printf '%f\n' | LC_ALL=C sort)
}

before=$(listing)
streams=$(mktemp -d "$tmp/run-all-streams.XXXXXX")
failed=()
skipped=()
passed=0
for program in "$dir"/*; do
  [ -f "$program" ] && [ -x "$program" ] || continue
  name=$(basename "$program")
  mapfile -t environment < <(variables "$name")
  mapfile -t options < <(arguments "$name")
  start=$(date +%s)
  timeout "$timeout_seconds" env "${environment[@]}" "$program" "${options[@]}" >"$streams/out" 2>"$streams/err" </dev/null
  status=$?
  seconds=$(($(date +%s) - start))
  json=yes
  jq -e 'has("benchmarks")' "$streams/out" >/dev/null 2>&1 || json=
  output=$(json_errors "$streams/out" 2>/dev/null)
  # Only a benchmark that cannot run here (a missing tool, server or display) may end without its
  # answer; every other error it reports fails the program, whatever its status.
  errors=$(echo "$output" | grep -o "ERROR OCCURRED: .*" | grep -v "ERROR OCCURRED: '\?cannot run: " | sort -u)
  if [ -z "$json" ]; then
    failed+=("$name")
    echo "FAIL  $name: status $status, its standard output is not the JSON it was asked for (${seconds} s)"
    head -c 2000 "$streams/out" | tail -n 10 | sed 's/^/      out: /'
    tail -n 15 "$streams/err" | sed 's/^/      /'
  elif [ $status -eq 0 ] && [ -z "$errors" ]; then
    passed=$((passed + 1))
    echo "pass  $name (${seconds} s)"
  else
    failed+=("$name")
    echo "FAIL  $name: status $status (${seconds} s)"
    if [ -n "$errors" ]; then
      echo "$errors" | sed 's/^/      /'
    else
      tail -n 25 "$streams/err" | sed 's/^/      /'
    fi
  fi
  while IFS= read -r line; do
    [ -n "$line" ] && skipped+=("$name: $line")
  done < <(echo "$output" | grep -o "ERROR OCCURRED: '\?cannot run: .*" | sed "s/^ERROR OCCURRED: '\?cannot run: //; s/'\$//" | sort -u)
done
rm -rf "$streams"
after=$(listing)

left=$(comm -13 <(echo "$before") <(echo "$after"))
gone=$(comm -23 <(echo "$before") <(echo "$after"))
echo
echo "$passed passed, ${#failed[@]} failed${failed[*]:+: ${failed[*]}}"
for line in "${skipped[@]}"; do echo "skipped in $line"; done
status=0
[ ${#failed[@]} -eq 0 ] || status=1
if [ -n "$left" ] || [ -n "$gone" ]; then
  echo "TMPDIR ($tmp) not as found:"
  [ -z "$left" ] || echo "$left" | sed 's/^/  left behind: /'
  [ -z "$gone" ] || echo "$gone" | sed 's/^/  removed: /'
  status=1
fi
exit $status
