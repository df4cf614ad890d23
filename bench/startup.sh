#!/usr/bin/env bash
# Start-up against a bare SDL program: the game's first frame and its playable board (the board's
# first drawn frame), on a first start (a fresh data folder) and on a later start of the same
# player, interleaved with the bare program, medians.
#   bench/startup.sh BUILD_DIR [RUNS] [--headless]   (in a window: run under a display, e.g. xvfb-run)
set -euo pipefail
dir="$1"; runs="${2:-15}"; flag="${3:-}"
tmp=$(mktemp -d)
for i in $(seq $runs); do
  "$dir/bare_sdl" $flag 2>/dev/null | sed 's/^{/{"run":"bare",/'
  rm -rf "$tmp/d"
  "$dir/wordlume" $flag --data-dir "$tmp/d" --stats --exit-when-playable 2>&1 >/dev/null |
    grep '^{"firstFrameMs".*playableMs' | sed 's/^{/{"run":"cold",/'
  "$dir/wordlume" $flag --data-dir "$tmp/d" --stats --exit-when-playable 2>&1 >/dev/null |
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

