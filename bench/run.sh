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
median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }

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
tmp=$(mktemp -d)
for i in $(seq $runs); do
  "${wrap[@]}" "$dir/bare_sdl" $flag 2>/dev/null | sed 's/^{/{"run":"bare",/'
  rm -rf "$tmp/d"
  "${wrap[@]}" "$dir/wordlume" $flag --data-dir "$tmp/d" --stats --exit-when-playable 2>&1 >/dev/null |
    grep '^{"firstFrameMs".*playableMs' | sed 's/^{/{"run":"cold",/'
  "${wrap[@]}" "$dir/wordlume" $flag --data-dir "$tmp/d" --stats --exit-when-playable 2>&1 >/dev/null |
    grep '^{"firstFrameMs".*playableMs' | sed 's/^{/{"run":"warm",/'
done | python3 -c '
import json, sys
rows = [json.loads(l) for l in sys.stdin if l.startswith("{")]
med = lambda xs: sorted(xs)[len(xs) // 2]
bare = med([r["firstFrameMs"] for r in rows if r["run"] == "bare"])
bareKb = med([r["peakRssKiB"] for r in rows if r["run"] == "bare"])
print(f"bare SDL program: first frame {bare:.1f} ms, peak RSS {bareKb / 1024:.1f} MiB")
for run, what in (("cold", "first start"), ("warm", "later start")):
    rs = [r for r in rows if r["run"] == run]
    if not rs:
        print(f"{what}: no figures"); continue
    play = med([r["playableMs"] for r in rs]); first = med([r["firstFrameMs"] for r in rs])
    kb = med([r["peakRssKiB"] for r in rs]); before = med([r["framesBefore"] for r in rs])
    print(f"{what}: board playable {play:.1f} ms = {play / bare:.2f}x the bare program (goal: within 2x); "
          f"first frame {first:.1f} ms; {before} frames before the board; peak RSS {kb / 1024:.1f} MiB")
'
rm -rf "$tmp"

echo "== idle board and moving frames in a window"
"${wrap[@]}" bench/idle.sh "$dir/wordlume"

echo "== memory over ${LEVELS:-200} levels in a window"
"${wrap[@]}" bench/memory_levels.sh "$dir/wordlume" "${LEVELS:-200}"

echo "== micro benchmarks"
"$dir/wordlume_bench" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
