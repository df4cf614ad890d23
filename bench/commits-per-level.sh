#!/usr/bin/env bash
# Commits and fdatasync calls of the store while a new player solves the first levels by typing:
# at the start, for the letters before the last, inside the key press that completes the word,
# and for the claim and the next level's set-up. Commits are counted with the store's kill switch
# (the first K after which a script runs to its end), fdatasync calls with strace.
#   bench/commits-per-level.sh [build-dir]   (default build/bench, Release)
set -euo pipefail
cd "$(dirname "$0")/.."
dir="${1:-build/bench}"
cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$dir" -j"${JOBS:-4}" --target wordlume >/dev/null
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
game=("$dir/wordlume" --headless --seed 7 --clock 2026-12-22T10:00:00+00:00 --world-time-url http://127.0.0.1:9)

keys() { for ((i = 0; i < ${#1}; i++)); do echo "key ${1:i:1}"; done; }
claim() { printf 'wait 2\npress QuestCompleteUI.claimButtonClicked\nwait 4\n'; }
{ echo "wait 3"; } > "$tmp/0.wls"
steps=("start")
n=0
for word in armchair taxi basketball; do
  { cat "$tmp/$n.wls"; keys "${word%?}"; } > "$tmp/$((n + 1)).wls"; steps+=("$word: the letters before the last")
  { cat "$tmp/$((n + 1)).wls"; keys "${word: -1}"; } > "$tmp/$((n + 2)).wls"; steps+=("$word: the key press that completes it")
  { cat "$tmp/$((n + 2)).wls"; claim; } > "$tmp/$((n + 3)).wls"; steps+=("$word: claim, coin flight, next level")
  n=$((n + 3))
done

commits() {   # the first K after which the script ends by itself, less one
  local k="$2"
  while :; do
    rm -rf "$tmp/d"
    (cat "$1"; echo quit) > "$tmp/run.wls"
    if WORDLUME_EXIT_AFTER_COMMIT=$((k + 1)) "${game[@]}" --data-dir "$tmp/d" --script "$tmp/run.wls" >/dev/null 2>&1; then
      echo "$k"; return
    fi
    k=$((k + 1))
  done
}
syncs() {
  rm -rf "$tmp/d"
  (cat "$1"; echo quit) > "$tmp/run.wls"
  strace -f -qq -y -e trace=fdatasync,fsync -o "$tmp/trace" "${game[@]}" --data-dir "$tmp/d" --script "$tmp/run.wls" >/dev/null 2>&1
  grep -c 'prefs.sqlite' "$tmp/trace" || true
}
command -v strace >/dev/null || { echo "strace is needed for the fdatasync figures"; exit 1; }
printf '%-48s %8s %8s\n' "step" "commits" "syncs"
pc=0; ps=0
for i in $(seq 0 $n); do
  c=$(commits "$tmp/$i.wls" "$pc")
  s=$(syncs "$tmp/$i.wls")
  printf '%-48s %8s %8s\n' "${steps[$i]}" "$((c - pc))" "$((s - ps))"
  pc=$c; ps=$s
done
