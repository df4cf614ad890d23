#!/usr/bin/env bash
# Makes the screenshots of the board review into a folder, to look at one by one:
#   tools/screens/make-screens.sh [GAME] [OUT]     (default: build/release/wordlume, out/screens)
# Each script here runs on a fresh data folder with its "# args:" options, headless at the design
# size; window.wls runs in a real window of the smallest size under a virtual X server.
# tools/screens/png.mjs crops and zooms a screenshot and measures the contrast of a text.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
game=${1:-$root/build/release/wordlume}
out=${2:-$root/out/screens}
[ -x "$game" ] || { echo "no game at $game (build it, or name it)" >&2; exit 2; }
game=$(cd "$(dirname "$game")" && pwd)/$(basename "$game")
mkdir -p "$out"
out=$(cd "$out" && pwd)
failed=0

run() {   # run SCRIPT [PREFIX...] -- [OPTIONS...]
  local script=$1; shift
  local prefix=()
  while [ "$1" != "--" ]; do prefix+=("$1"); shift; done
  shift
  local work
  work=$(mktemp -d)
  local args
  args=$(sed -n 's/^# args: //p' "$here/$script" | sed "s|{SOURCE}|$root|g")
  # shellcheck disable=SC2086
  if ! (cd "$out" && "${prefix[@]}" "$game" --data-dir "$work/data" --seed 7 --clock 2026-12-22T10:00:00+00:00 \
        --world-time-url http://127.0.0.1:9 $args "$@" --script "$here/$script") \
        > "$out/${script%.wls}.jsonl" 2> "$out/${script%.wls}.log"; then
    echo "$script: a command failed (see $out/${script%.wls}.jsonl)" >&2
    failed=1
  fi
  rm -rf "$work"
}

for s in board three_pictures balance alerts buttons; do run "$s.wls" -- --headless; done
if command -v xvfb-run >/dev/null; then
  run window.wls xvfb-run -a -s "-screen 0 1024x768x24" -- --window 360x640
else
  echo "no xvfb-run: the smallest window is left out (scripts/ensure-deps.sh test installs it)" >&2
fi
ls "$out"/*.png
exit $failed
