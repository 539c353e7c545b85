#!/bin/sh
# A new player's first ten kicks in a real window under Xvfb: one press too short, then ten
# kicks with different aims, "next" after each outcome. Pictures of the aim, the flight and the
# outcome of every kick go to OUT (default docs/tour/all).
# usage: tools/new_player_tour.sh [build/tablefoot] [OUT]
set -e
bin=${1:-build/tablefoot}
out=${2:-docs/tour/all}
here=$(dirname "$0")
mkdir -p "$out"
data=$(mktemp -d)
shots="--screenshot 135:$out/cue.png"
t=260
for k in 1 2 3 4 5 6 7 8 9 10; do
  shots="$shots --screenshot $((t + 20)):$out/k${k}_aim.png --screenshot $((t + 45)):$out/k${k}_flight.png"
  shots="$shots --screenshot $((t + 150)):$out/k${k}_end.png"
  t=$((t + 260))
done
# shellcheck disable=SC2086
xvfb-run -a -s "-screen 0 540x960x24" "$bin" --width 540 --height 960 --frames 2900 \
  --input "$here/new_player_tour.jsonl" --data-dir "$data" $shots
rm -rf "$data"
