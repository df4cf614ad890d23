#!/usr/bin/env bash
# The long random-kill soak: the game is killed KILLS times during a scripted play-through (half
# right after a random commit, half at a random moment of the run, inside a commit as well), and
# every restart must find progress the play really had and a board that typing solves.
#   bench/kill-soak.sh [build-dir]   KILLS=1000 SEED=1 JOBS=4 (default build/bench, Release)
set -euo pipefail
cd "$(dirname "$0")/.."
dir="${1:-build/bench}"
cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$dir" -j"${JOBS:-4}" --target wordlume >/dev/null
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy
node tests/kill/harness.mjs --game "$dir/wordlume" --soak "${KILLS:-1000}" --seed "${SEED:-1}" \
  --jobs "${JOBS:-4}" --work "$dir/kill-soak"
