#!/usr/bin/env bash
# The game's cost per frame as WebAssembly under node against the native build: the same 20,000
# autoplay frames of the same seed, which must print the same summary line. The start (a one-frame
# run) is taken off each, so the figure is the frame, not node's start or the wasm compile.
# Usage: bench/web/node_frame.sh [NATIVE_TABLEFOOT] [RUNS]   (default build/tablefoot, 5 runs)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
source "$root/tools/web/env.sh"
native=${1:-$root/build/tablefoot}
runs=${2:-5}
frames=20000
node_game=${WEB_BUILD_DIR:-$root/build-web}/tablefoot_node.js
[ -x "$native" ] || { echo "node_frame: no native game at $native (make build)" >&2; exit 1; }
[ -f "$node_game" ] || "$root/tools/web/build.sh" tablefoot_node >/dev/null
# Saves go to memory where there is a tmpfs: the figure is the game's, not the disk's (a rename
# over a file on ext4 waits for its data, and that wait varies with whatever else writes).
work=$(mktemp -d -p /dev/shm 2>/dev/null || mktemp -d)
trap 'rm -rf "$work"' EXIT

run() {  # NAME FRAMES: prints the seconds the run took; its summary line goes to $work/NAME.out
  local args=(--headless --autoplay --seed 1 --frames "$2" --assets "$root/assets" --data-dir "$work/d$RANDOM$RANDOM")
  local start end
  start=$(date +%s%N)
  if [ "$1" = native ]; then "$native" "${args[@]}" >"$work/$1.out"; else node --no-experimental-fetch "$node_game" "${args[@]}" >"$work/$1.out"; fi
  end=$(date +%s%N)
  echo $(( end - start ))
}
median() { sort -n | awk '{v[NR]=$1} END {print (NR % 2) ? v[(NR+1)/2] : (v[NR/2] + v[NR/2+1]) / 2}'; }

declare -A per_frame
for game in native node; do
  starts=(); longs=()
  for _ in $(seq "$runs"); do
    starts+=("$(run "$game" 1)")
    longs+=("$(run "$game" "$frames")")
  done
  s=$(printf '%s\n' "${starts[@]}" | median)
  l=$(printf '%s\n' "${longs[@]}" | median)
  per_frame[$game]=$(awk -v l="$l" -v s="$s" -v n="$frames" 'BEGIN {printf "%.1f", (l - s) / 1000 / (n - 1)}')
  cp "$work/$game.out" "$work/$game.summary"
  echo "$game: ${per_frame[$game]} us per frame (median of $runs; start $(awk -v s="$s" 'BEGIN {printf "%.0f", s / 1e6}') ms)"
done
if ! cmp -s "$work/native.summary" "$work/node.summary"; then
  echo "node_frame: the two games differ"; cat "$work/native.summary" "$work/node.summary"; exit 1
fi
echo "summary: $(cat "$work/node.summary")"
awk -v a="${per_frame[node]}" -v b="${per_frame[native]}" 'BEGIN {printf "wasm/native: %.2fx\n", a / b}'
