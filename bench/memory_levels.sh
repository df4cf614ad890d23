#!/usr/bin/env bash
# Memory over many levels in a real window: a player with coins solves LEVELS levels in a row
# with the solve hint; resident memory is reported after the first level and after the last.
#   bench/memory_levels.sh GAME [LEVELS]      (run under a display, e.g. xvfb-run)
set -euo pipefail
game="$1"; levels="${2:-200}"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
# The rich player of the scenarios, with coins for every solve.
python3 - "$tmp/player.json" <<'PY'
import base64, json, sys
enc = lambda s: base64.b64encode(s.encode()).decode()
prefs = {"catZOQ": {"text": enc("0")}, "fRun": {"text": enc("233")}, "firstRun": {"int": 1},
         "freeSolve": {"text": enc("1")}, "mlvalue": {"text": enc("1")}, "slvalue": {"text": enc("1")},
         "value": {"text": enc("10000000")}, "zoqflevel": {"text": enc("1")}}
json.dump(prefs, open(sys.argv[1], "w"))
PY
# No adverts: with a rewarded video on offer, the level-complete panel shows its claim button
# only later. After the first level the welcome flow opens the menu; the back key closes it.
{
  printf 'ads interstitial nofill\nads rewarded nofill\nwait 3\n'
  for i in $(seq "$levels"); do
    printf 'press GameScene.hintButtonCallback\nwait 0.6\npress HintMenu.solveButtonCallBack\nwait 2\n'
    printf 'press QuestCompleteUI.claimButtonClicked\nwait 4\n'
    if [ "$i" = 1 ]; then printf 'key back\nwait 1\nstats\n'; fi
  done
  echo "stats"
  echo "state"
} > "$tmp/levels.wls"
cat > "$tmp/summary.py" <<'PY'
import json, sys
rows = [json.loads(l) for l in sys.stdin if l.startswith("{")]
stats = [r for r in rows if "rssKiB" in r]
state = [r for r in rows if "levels" in r]
failed = [r for r in rows if "error" in r]
first, last = stats[0], stats[-1]
mib = lambda k: k / 1024
print(f"after the first level: {mib(first['rssKiB']):.1f} MiB resident, {mib(first['textureKiB']):.1f} MiB of textures")
print(f"after {sys.argv[1]} levels: {mib(last['rssKiB']):.1f} MiB resident, {mib(last['textureKiB']):.1f} MiB of textures; "
      f"growth {mib(last['rssKiB'] - first['rssKiB']):+.1f} MiB (goal: within 32 MiB); now at level {state[-1]['levels']['0'] if state else '?'}")
if failed: print(f"{len(failed)} commands failed, the first: {failed[0]}")
PY
"$game" --data-dir "$tmp/d" --seed 7 --import-prefs "$tmp/player.json" --script "$tmp/levels.wls" 2>/dev/null |
  python3 "$tmp/summary.py" "$levels"
