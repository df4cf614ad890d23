#!/usr/bin/env bash
# Builds the web build: installs what is missing, builds the libraries from Debian's sources
# when they are not cached yet (scripts/web/build-deps.sh), then the game with emscripten.
#   scripts/web/build.sh [BUILD_DIR]     default build/web; the page is BUILD_DIR/site
# CI=true turns warnings into errors; JOBS=4 sets the parallelism.
set -euo pipefail
cd "$(dirname "$0")/../.."
dir="${1:-build/web}"
jobs="${JOBS:-4}"
werror=OFF
[ "${CI:-}" = true ] && werror=ON
scripts/ensure-deps.sh web >&2
deps=$(JOBS="$jobs" scripts/web/build-deps.sh)
export NODE_PATH="${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs"
emcmake cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=Release -DWL_WERROR="$werror" -DWL_WEB_DEPS="$deps" >/dev/null
cmake --build "$dir" -j"$jobs" >&2
echo "$dir/site"
