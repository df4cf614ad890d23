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

echo "== cold start to the first drawn frame (median of $runs; headless, dummy video driver)"
tmp=$(mktemp -d)
for i in $(seq $runs); do "$dir/bare_sdl" --headless 2>/dev/null; done | python3 -c '
import json,sys
rows=[json.loads(l) for l in sys.stdin if l.startswith("{")]
ms=sorted(r["firstFrameMs"] for r in rows); kb=sorted(r["peakRssKiB"] for r in rows)
print(f"bare SDL program: first frame {ms[len(ms)//2]:.1f} ms, peak RSS {kb[len(kb)//2]/1024:.1f} MiB")'
for i in $(seq $runs); do "$dir/wordlume" --headless --data-dir "$tmp/d" --stats --exit-after-first-frame 2>&1 >/dev/null | grep '^{' ; done | python3 -c '
import json,sys
rows=[json.loads(l) for l in sys.stdin if l.startswith("{")]
ms=sorted(r["firstFrameMs"] for r in rows); kb=sorted(r["peakRssKiB"] for r in rows)
print(f"wordlume:         first frame {ms[len(ms)//2]:.1f} ms, peak RSS {kb[len(kb)//2]/1024:.1f} MiB")'
rm -rf "$tmp"

echo "== micro benchmarks"
"$dir/wordlume_bench" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
