#!/usr/bin/env bash
# CPU while the board sits idle in a real window (only the hint button blinks, once a second),
# and the frame rate while things move, at two window sizes.
#   bench/idle.sh GAME        (run under a display, e.g. xvfb-run -s "-screen 0 1080x1920x24")
set -euo pipefail
game="$1"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
# A new player skips the welcome prompt first, so the board alone is measured.
cat > "$tmp/idle.wls" <<'WLS'
wait 3
press TutorialAlertUI.skipTutorial
wait 0.5
dialog 1
wait 1
sleep 10
stats
sleep 10
stats
press GameScene.hintButtonCallback
wait 0.6
press HintMenu.solveButtonCallBack
stats
sleep 1
stats
WLS
cat > "$tmp/summary.py" <<'PY'
import json, sys
rows = [json.loads(l) for l in sys.stdin if l.startswith("{")]
s = [r for r in rows if "cpuSeconds" in r]
bad = [r for r in rows if "error" in r]
idle_cpu = (s[1]["cpuSeconds"] - s[0]["cpuSeconds"]) / 10 * 100
idle_drawn = s[1]["framesDrawn"] - s[0]["framesDrawn"]
moving_frames = s[3]["frames"] - s[2]["frames"]
moving_drawn = s[3]["framesDrawn"] - s[2]["framesDrawn"]
moving_cpu = (s[3]["cpuSeconds"] - s[2]["cpuSeconds"]) * 100
print(f"{sys.argv[1]}: idle {idle_cpu:.2f} % of a core ({idle_drawn} frames drawn in 10 s); "
      f"while the solve animation runs {moving_frames} frames a second, {moving_drawn} drawn, {moving_cpu:.0f} % of a core"
      + (f"; {len(bad)} commands failed: {bad[0]}" if bad else ""))
PY
for size in 450x800 708x1260; do
  "$game" --data-dir "$tmp/d$size" --seed 7 --window "$size" --script "$tmp/idle.wls" 2>/dev/null |
    python3 "$tmp/summary.py" "window $size"
done
