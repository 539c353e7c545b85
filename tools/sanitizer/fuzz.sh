#!/usr/bin/env bash
# Runs each fuzzer for SECONDS on a corpus seeded from the real files, and prints one line per
# harness: runs, runs per second, corpus files. Exits 1 when any harness found a crash.
#
#   tools/sanitizer/fuzz.sh BUILD_DIR SECONDS fuzz_save fuzz_prefs ...
set -uo pipefail
cd "$(dirname "$0")/../.." || exit 1
build=$1 seconds=$2
shift 2
status=0
mkdir -p "$build/artifacts"
for name in "$@"; do
  corpus="$build/corpus/$name"
  mkdir -p "$corpus"
  # Seeds: the committed ones, and for an asset harness the real asset file itself.
  [ -d "fuzz/seeds/${name#fuzz_}" ] && cp -n fuzz/seeds/"${name#fuzz_}"/* "$corpus"/ 2>/dev/null
  case $name in fuzz_asset_*) cp -n "assets/${name#fuzz_asset_}.json" "$corpus/real.json" ;; esac
  log="$build/$name.log"
  "$build/fuzzers/$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
    -print_final_stats=1 -artifact_prefix="$build/artifacts/$name-" "$corpus" >"$log" 2>&1
  rc=$?
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -1)
  files=$(find "$corpus" -type f | wc -l)
  printf '%-24s runs %10s  runs/s %7s  corpus %5s files\n' "$name" "${runs:-?}" "${rate:-?}" "$files"
  if [ $rc -ne 0 ]; then
    echo "$name found a fault (exit $rc); its log: $log" >&2
    grep -E "ERROR|SUMMARY|runtime error|Test unit written" "$log" | head -20 >&2
    status=1
  fi
done
exit $status
