#!/usr/bin/env bash
# Builds Wordlume and runs every test twice: in a normal build, then with AddressSanitizer and
# UndefinedBehaviorSanitizer (any report fails the run); then builds the web build and runs the
# browser tests. Installs what is missing first.
#   ./test.sh           all three
#   ./test.sh --quick   the normal build only (the daily loop)
set -euo pipefail
cd "$(dirname "$0")"
scripts/ensure-deps.sh test
jobs="${JOBS:-$(nproc)}"   # JOBS=4 ./test.sh to share the machine
werror=OFF
[ "${CI:-}" = true ] && werror=ON
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

run_suite() {
  local dir="$1"; shift
  cmake -S . -B "$dir" -DWL_WERROR="$werror" "$@" >/dev/null
  cmake --build "$dir" -j"$jobs"
  ctest --test-dir "$dir" --output-on-failure -j"$jobs" --timeout 600
}

echo "== normal build"
run_suite build/test -DCMAKE_BUILD_TYPE=RelWithDebInfo

if [ "${1:-}" != "--quick" ]; then
  echo "== sanitizer build (address, undefined)"
  export ASAN_OPTIONS="halt_on_error=1:abort_on_error=1:detect_leaks=1"
  export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
  export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
  run_suite build/asan -DCMAKE_BUILD_TYPE=Debug -DWL_SANITIZE=ON -DWL_BENCH=OFF

  echo "== web build"
  site=$(JOBS="$jobs" scripts/web/build.sh build/web)
  node scripts/web/smoke.mjs "$site"
  if [ -f tests/web/run.mjs ]; then node tests/web/run.mjs "$site"; fi
fi
echo "All tests passed."
