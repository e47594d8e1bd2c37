#!/usr/bin/env bash
# The temporary folders of a CTest run, made before the tests and judged after them: whatever a
# test left in them (a scratch folder its process did not remove, a file of the programs it started)
# is listed, removed, and fails the run. The first is TMPDIR of every test of ventora_add_test; its
# folder "runtime" is the tests' XDG_RUNTIME_DIR (Qt's sockets and locks of a session), not judged.
# The others are the tests' scratch roots (VENTORA_TEST_TMP), emptied but kept.
#   test-tmp.sh start <tmpdir> [<root>...]   makes them empty, TMPDIR open to every user as the system's is
#   test-tmp.sh check <tmpdir> [<root>...]   lists what is left, removes it; status 1 when anything was
set -u
command=${1:-}
shift || true
if [ $# -lt 1 ] || { [ "$command" != start ] && [ "$command" != check ]; }; then
  echo "usage: $0 start|check <tmpdir> [<root>...]" >&2
  exit 2
fi
tmpdir=$1
shift
if [ "$command" = start ]; then
  rm -rf -- "$tmpdir"
  mkdir -p -- "$tmpdir" && chmod 1777 -- "$tmpdir" && mkdir -m 0700 -- "$tmpdir/runtime" || exit 1
  for root in "$@"; do
    mkdir -p -- "$root" && find "$root" -mindepth 1 -maxdepth 1 -exec rm -rf -- {} + || exit 1
  done
  exit 0
fi
status=0
# left <folder> [find tests...]: what is in the folder two levels deep, then removed.
left() {
  local folder=$1
  shift
  [ -d "$folder" ] || return 0
  local found
  found=$(cd "$folder" && find . -mindepth 1 -maxdepth 2 "$@" | sort)
  if [ -n "$found" ]; then
    echo "left in the tests' folder $folder:"
    echo "$found"
    status=1
  fi
}
if [ ! -d "$tmpdir" ]; then
  echo "the tests' temporary folder $tmpdir is missing" >&2
  status=1
fi
left "$tmpdir" ! -path ./runtime ! -path './runtime/*'
rm -rf -- "$tmpdir"
for root in "$@"; do
  left "$root"
  [ -d "$root" ] && find "$root" -mindepth 1 -maxdepth 1 -exec rm -rf -- {} +
done
exit $status
