#!/usr/bin/env bash
# Runs the benchmarks and prints the figures the README reports.
#   bench/run.sh [build-dir]   (default build/bench, configured as Release)
#   LEVELS=50 bench/run.sh     a shorter memory run (the figure in the README is for 200 levels)
set -euo pipefail
cd "$(dirname "$0")/.."
dir="${1:-build/bench}"
cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=Release -DWL_BENCH=ON >/dev/null
cmake --build "$dir" -j"${JOBS:-4}" --target wordlume wordlume_bench bare_sdl >/dev/null
export SDL_AUDIODRIVER=dummy
runs=15

# Both programs open a real window (under a virtual X server when there is no display) and
# present their first frame. The game is timed to its first frame and to the first frame of the
# playable board, on a first start (a fresh data folder: no rendered pictures kept yet) and on a
# later start of the same player, in the same run, interleaved with the bare program.
wrap=()
mode="window"
if [ -z "${DISPLAY:-}" ]; then
  if command -v xvfb-run >/dev/null; then wrap=(xvfb-run -a -s "-screen 0 1080x1920x24"); else mode="headless"; fi
fi
flag=""; [ "$mode" = headless ] && flag="--headless"
echo "== start-up: bare SDL program, first start, later start (median of $runs, $mode)"
"${wrap[@]}" bench/startup.sh "$dir" "$runs" $flag

echo "== idle board and moving frames in a window"
"${wrap[@]}" bench/idle.sh "$dir/wordlume"

echo "== memory over ${LEVELS:-200} levels in a window"
"${wrap[@]}" bench/memory_levels.sh "$dir/wordlume" "${LEVELS:-200}"

echo "== micro benchmarks"
"$dir/wordlume_bench" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
