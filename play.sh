#!/usr/bin/env bash
# Builds Wordlume (installing what is missing) and starts it. Extra arguments go to the game,
# for example: ./play.sh --data-dir /tmp/wordlume-try
set -euo pipefail
cd "$(dirname "$0")"
scripts/ensure-deps.sh play
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DWL_BENCH=OFF >/dev/null
cmake --build build/release -j"$(nproc)" --target wordlume
exec build/release/wordlume "$@"
