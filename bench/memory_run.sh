#!/usr/bin/env bash
# Anonymous memory of a 60 s offscreen autoplay run of the windowed game.
# Samples RssAnon every 2 s and prints min/median/max (MB) and the fps line.
# Usage: bench/memory_run.sh [build-dir] [frames]
# VERBOSE=1 also prints every sample; the environment passes through (GLIBC_TUNABLES, ...).
set -euo pipefail
build=${1:-build}
frames=${2:-3600}
data=$(mktemp -d)
log=$(mktemp)
trap 'rm -rf "$data" "$log"' EXIT

SDL_VIDEODRIVER=offscreen LP_NUM_THREADS=${LP_NUM_THREADS:-2} taskset -c 4-7 \
    "$build/tablefoot" --autoplay --frames "$frames" --fps --data-dir "$data" >"$log" 2>&1 &
pid=$!

samples=()
while kill -0 "$pid" 2>/dev/null; do
    sleep 2
    kb=$(awk '/^RssAnon:/ {print $2}' "/proc/$pid/status" 2>/dev/null || true)
    [ -n "$kb" ] && samples+=("$kb")
done
wait "$pid" || { echo "tablefoot failed:"; cat "$log"; exit 1; }

printf '%s\n' "${samples[@]}" | sort -n | awk '
    { v[NR] = $1 }
    END {
        if (NR == 0) { print "no samples"; exit 1 }
        med = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
        printf "RssAnon MB: min %.1f median %.1f max %.1f (%d samples)\n",
               v[1] / 1024, med / 1024, v[NR] / 1024, NR
    }'
if [ -n "${VERBOSE:-}" ]; then printf 'samples kB: %s\n' "${samples[*]}"; fi
grep -i fps "$log" || true
