#!/usr/bin/env bash
# Installs what is missing, builds the tree and runs the most complete program it holds.
# Extra arguments are passed on to that program.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${VENTORA_BUILD_DIR:-$root/build}

"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$build" -G Ninja ${VENTORA_CMAKE_ARGS:-} >/dev/null
cmake --build "$build" --parallel "${VENTORA_JOBS:-$(nproc)}"

compiler="$build/Projects/QVXCreator/QVXCreatorCustomerApp"
if [ -x "$compiler" ]; then
  if [ $# -eq 0 ]; then set -- -help; fi
  exec "$compiler" "$@"
fi
echo "No program is built yet: only libraries and their tests exist so far (see scripts/test.sh)." >&2
exit 1
