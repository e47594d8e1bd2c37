#!/usr/bin/env bash
# Installs what is missing, builds the tree and starts Ventora on the demo installation that the
# build writes (build/demo: a small region with terrain, a 2D map, a few features, its registry
# entries). Without a display it runs under xvfb-run. Extra arguments are passed on to Ventora.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${VENTORA_BUILD_DIR:-$root/build}

"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$build" -G Ninja ${VENTORA_CMAKE_ARGS:-} >/dev/null
cmake --build "$build" --parallel "${VENTORA_JOBS:-$(nproc)}"

demo="$build/demo"
if [ ! -x "$demo/Ventora/Ventora" ]; then
  echo "The demo installation is missing: $demo/Ventora" >&2
  exit 1
fi
# The demo's registry; the user's settings go to the usual folders of the user.
export VENTORA_REGISTRY_DIR="$demo/registry"
cd "$demo/Ventora"
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" ./Ventora "$@"
fi
exec ./Ventora "$@"
