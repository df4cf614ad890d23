#!/usr/bin/env bash
# Builds Wordlume (installing what is missing) and starts it. Extra arguments go to the game,
# for example: ./play.sh --data-dir /tmp/wordlume-try
#   ./play.sh --web [--port N]   builds the web build and serves it on 127.0.0.1 (default port 8080)
set -euo pipefail
cd "$(dirname "$0")"
if [ "${1:-}" = --web ]; then
  shift
  scripts/ensure-deps.sh play
  site=$(JOBS="${JOBS:-$(nproc)}" scripts/web/build.sh build/web)
  exec node scripts/web/serve.mjs "$site" "$@"
fi
scripts/ensure-deps.sh play
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DWL_BENCH=OFF >/dev/null
cmake --build build/release -j"$(nproc)" --target wordlume
exec build/release/wordlume "$@"
