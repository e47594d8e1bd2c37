# The environment of a run of the benchmark programs, sourced by bench/run-all.sh and bench/figures.sh
# with the run's arguments: without a display the calling script runs again under xvfb-run (the view
# benchmarks draw 1920 x 1080 frames; xvfb-run makes its own folder in TMPDIR), the programs use Qt's
# offscreen platform unless another is set, their scratch folders go below TMPDIR (tmp, made here),
# and Qt's runtime folder, which it would make in TMPDIR without XDG_RUNTIME_DIR, is one of the run's
# own (runtime; the caller removes it).
tmp=${TMPDIR:-/tmp}
mkdir -p "$tmp"
if [ -z "${DISPLAY:-}" ] && [ -z "${VENTORA_BENCH_UNDER_XVFB:-}" ] && command -v xvfb-run >/dev/null 2>&1; then
  VENTORA_BENCH_UNDER_XVFB=1 exec xvfb-run -a -s "-screen 0 1920x1080x24 -noreset" "$0" "$@"
fi
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
unset VENTORA_TEST_TMP
runtime=
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
  runtime=$(mktemp -d "$tmp/$(basename "$0" .sh)-runtime.XXXXXX")
  export XDG_RUNTIME_DIR=$runtime
fi
