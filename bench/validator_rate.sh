#!/usr/bin/env bash
# Games per core-second of the level validator: games played over the user+sys CPU seconds of
# the whole run, its child processes included; also the wall time. Prints each run and the
# medians.
# Usage: bench/validator_rate.sh [build-dir] [repeats]
# CPUS (default 2-5), JOBS (default 4) and RUNS (games per level, default 20) set the run.
set -euo pipefail
build=${1:-build}
repeats=${2:-3}
cpus=${CPUS:-2-5}
jobs=${JOBS:-4}
runs=${RUNS:-20}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

rates=()
walls=()
for ((i = 0; i < repeats; ++i)); do
    /usr/bin/time -o "$out/time" -f '%e %U %S' taskset -c "$cpus" "$build/tablefoot" --validate-levels \
        --runs "$runs" --jobs "$jobs" --out "$out/table" >"$out/log" 2>"$out/err" || {
        # Exit 1 is a level found wanting, still a full run; anything else is not.
        [ $? -eq 1 ] || { cat "$out/err"; exit 1; }
    }
    read -r wall user sys <"$out/time"
    games=$(sed -n 's/^validated \([0-9]*\) levels x \([0-9]*\) games.*/\1 \2/p' "$out/log" | awk '{ print $1 * $2 }')
    rate=$(awk -v g="$games" -v u="$user" -v s="$sys" 'BEGIN { printf "%.1f", g / (u + s) }')
    printf '%s games: %s s wall, %s s user, %s s sys: %s games/core-s\n' "$games" "$wall" "$user" "$sys" "$rate"
    rates+=("$rate")
    walls+=("$wall")
done
median() { printf '%s\n' "$@" | sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
echo "median: $(median "${rates[@]}") games/core-s, $(median "${walls[@]}") s wall ($jobs jobs on cpus $cpus, K = $runs)"
