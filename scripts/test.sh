#!/usr/bin/env bash
# Installs what is missing, builds the whole tree and runs every test with CTest.
# Widgets run on Qt's offscreen platform; OpenGL tests get an X server from xvfb-run when no
# display is set. Some libraries' tests also run in a second build with the sanitizers on.
# Compiler warnings are errors in both builds.
# Exit status: non-zero when the build fails, a test fails, or no test was found.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${VENTORA_BUILD_DIR:-$root/build}
jobs=${VENTORA_JOBS:-$(nproc)}

# Test executables that are also built and run with AddressSanitizer and UndefinedBehaviorSanitizer.
# The fuzz targets among them replay their seeds and the inputs of the faults mended in their readers.
SANITIZED_TESTS=(ventora_geometry_tests ventora_photos_tests ventora_mapdata_storage_tests ventora_mapdata_tests ventora_resources_tests ventora_engine3d_tests
  wk_common_tests ZtString_tests qvx_database_tests qvx_permanent_storage_tests qvx_onb_storage_tests qvx_dbaccess_tests
  fuzz_image_files fuzz_blob_containers fuzz_pyramids_elevation fuzz_photo_metadata fuzz_track_files fuzz_compiler_inputs
  fuzz_support_tests Tilepress_tests)

"$root/scripts/install-deps.sh"

# Warnings fail the build here, so that the tree stays free of them (VENTORA_CMAKE_ARGS may say
# otherwise).
cmake -S "$root" -B "$build" -G Ninja -DVENTORA_WARNINGS_AS_ERRORS=ON ${VENTORA_CMAKE_ARGS:-}
cmake --build "$build" --parallel "$jobs"

export QT_QPA_PLATFORM=offscreen
runner=()
if [ -z "${DISPLAY:-}" ]; then runner=(xvfb-run -a -s "-screen 0 1280x1024x24 -noreset"); fi

summaries=()
status=0

# run_ctest <build dir> [ctest arguments...]: runs CTest there and keeps its summary line.
run_ctest() {
  local dir=$1
  shift
  local log
  log=$(mktemp)
  local rc=0
  (cd "$dir" && "${runner[@]}" ctest --output-on-failure --no-tests=error -j "$jobs" "$@") >"$log" 2>&1 || rc=$?
  cat "$log"
  local line
  line=$(grep -E "tests passed, [0-9]+ tests? failed out of [0-9]+" "$log" | tail -1 || true)
  summaries+=("$(basename "$dir"): ${line:-no test summary}")
  rm -f "$log"
  if [ $rc -ne 0 ] || [ -z "$line" ]; then status=1; fi
}

run_ctest "$build"

if [ "${VENTORA_SKIP_SANITIZERS:-0}" != 1 ] && [ ${#SANITIZED_TESTS[@]} -gt 0 ]; then
  sanitize_build="$build-sanitize"
  cmake -S "$root" -B "$sanitize_build" -G Ninja -DVENTORA_SANITIZE=ON -DVENTORA_BUILD_BENCH=OFF \
    -DCMAKE_BUILD_TYPE=Debug -DVENTORA_WARNINGS_AS_ERRORS=ON ${VENTORA_CMAKE_ARGS:-} >/dev/null
  cmake --build "$sanitize_build" --parallel "$jobs" --target "${SANITIZED_TESTS[@]}"
  # Only the tests of the executables built here: each test's name starts with its executable's.
  sanitized_regex="^($(IFS='|'; echo "${SANITIZED_TESTS[*]}"))\\."
  run_ctest "$sanitize_build" -R "$sanitized_regex"
fi

echo
for s in "${summaries[@]}"; do echo "$s"; done
exit $status
