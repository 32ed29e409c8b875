#!/bin/sh
# Builds the benchmarks in release mode and runs them; prints one figure per line.
# SOURCE_DIR and BUILD_DIR may be given; JOBS sets the build's parallel jobs (default 2).
set -eu
here=$(cd "$(dirname "$0")" && pwd)
source_dir=${SOURCE_DIR:-$(dirname "$here")}
build_dir=${BUILD_DIR:-$source_dir/build/bench}
cmake -S "$source_dir" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
cmake --build "$build_dir" --target bench_random bench_selection bench_import bench_chooser bench_zusatzinfo bench_startup \
  -j "${JOBS:-2}" >/dev/null
"$build_dir/bench/bench_random"
"$build_dir/bench/bench_selection"
"$build_dir/bench/bench_import"
"$build_dir/bench/bench_chooser"
"$build_dir/bench/bench_zusatzinfo"
# The start-up needs a display: the one given, else an Xvfb of its own, else Qt's offscreen platform.
if [ -n "${DISPLAY:-}" ]; then
  "$build_dir/bench/bench_startup"
elif command -v xvfb-run >/dev/null; then
  xvfb-run -a -s "-screen 0 1600x1200x24 -nolisten tcp -noreset" "$build_dir/bench/bench_startup"
else
  QT_QPA_PLATFORM=offscreen "$build_dir/bench/bench_startup"
fi
