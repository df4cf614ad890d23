#!/usr/bin/env bash
# Runs the benchmarks and prints the figures the README reports.
#   bench/run.sh [build-dir]   (default build/bench, configured as Release)
set -euo pipefail
cd "$(dirname "$0")/.."
dir="${1:-build/bench}"
cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=Release -DWL_BENCH=ON >/dev/null
cmake --build "$dir" -j"$(nproc)" --target wordlume wordlume_bench bare_sdl >/dev/null
export SDL_AUDIODRIVER=dummy
runs=15
median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }

# Both programs open a real window (under a virtual X server when there is no display) and
# present their first frame; the game's is the loading screen.
wrap=()
mode="window"
if [ -z "${DISPLAY:-}" ]; then
  if command -v xvfb-run >/dev/null; then wrap=(xvfb-run -a -s "-screen 0 1080x1920x24"); else mode="headless"; fi
fi
flag=""; [ "$mode" = headless ] && flag="--headless"
echo "== cold start to the first drawn frame (median of $runs, $mode)"
tmp=$(mktemp -d)
summary='
import json,sys
rows=[json.loads(l) for l in sys.stdin if l.startswith("{")]
ms=sorted(r["firstFrameMs"] for r in rows); kb=sorted(r["peakRssKiB"] for r in rows)
print(f"{sys.argv[1]}: first frame {ms[len(ms)//2]:.1f} ms, peak RSS {kb[len(kb)//2]/1024:.1f} MiB")'
for i in $(seq $runs); do "${wrap[@]}" "$dir/bare_sdl" $flag 2>/dev/null; done | python3 -c "$summary" "bare SDL program"
# The first start renders the large pictures once into the cache folder; later starts load them.
"${wrap[@]}" "$dir/wordlume" $flag --data-dir "$tmp/d" --exit-after-first-frame >/dev/null 2>&1 || true
for i in $(seq $runs); do "${wrap[@]}" "$dir/wordlume" $flag --data-dir "$tmp/d" --stats --exit-after-first-frame 2>&1 >/dev/null | grep '^{' ; done | python3 -c "$summary" "wordlume        "
rm -rf "$tmp"

echo "== micro benchmarks"
"$dir/wordlume_bench" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
