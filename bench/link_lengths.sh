#!/usr/bin/env bash
# Lengths of the replay links of the built-in player's winning attempts at the first 40 levels
# (the last win of five attempts each), against the goals of 300 characters for a typical
# win and 2,000 for a long one. Prints one line per level, then the median and the longest.
#   bench/link_lengths.sh build-test/tablefoot-headless [LEVELS]
set -euo pipefail
game=${1:?usage: bench/link_lengths.sh path/to/tablefoot-headless [LEVELS]}
levels=${2:-40}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
lengths=()
for ((level = 0; level < levels; ++level)); do
  rm -rf "$work/data"
  if ! "$game" --headless --attempt --level "$level" --games 5 --data-dir "$work/data" \
      --share-last "$work/link" >"$work/lines" 2>/dev/null; then
    echo "level $((level + 1)): no win in five attempts"
    continue
  fi
  n=$(($(wc -c <"$work/link") - 1))
  kicks=$(grep '"won"' "$work/lines" | tail -1 | sed 's/.*"kicks":\([0-9]*\).*/\1/')
  echo "level $((level + 1)): $n characters ($kicks kicks)"
  lengths+=("$n")
done
mapfile -t sorted < <(printf '%s\n' "${lengths[@]}" | sort -n)
count=${#sorted[@]}
echo "links: $count, median ${sorted[$((count / 2))]} characters, longest ${sorted[$((count - 1))]}" \
  "(goals: 300 typical, 2000 long)"
