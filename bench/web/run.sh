#!/usr/bin/env bash
# Builds the page and reports its frame rate, first frame and download size (bench/web/page_bench.cjs),
# the main thread's work per frame (bench/web/frame_work_bench.cjs), its first frame on a cold
# cache over three networks (bench/web/load_bench.cjs), and how far the
# game's heap grows over a long session (bench/web/heap_bench.cjs). The game's frame under node
# against the native one: bench/web/node_frame.sh.
# Usage: bench/web/run.sh [RUNS]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
source "$root/tools/web/env.sh"
"$root/tools/web/build.sh" page tablefoot_node >/dev/null
site=${WEB_BUILD_DIR:-$root/build-web}/site
work=$(mktemp -d)
python3 "$root/tools/web/serve.py" --quiet --port 0 --port-file "$work/port" "$site" &
server=$!
trap 'kill $server 2>/dev/null; rm -rf "$work"' EXIT
for _ in $(seq 50); do [ -s "$work/port" ] && break; sleep 0.1; done
NODE_PATH="$NODE_PATH:$WEB_CACHE/node/node_modules" \
  node "$root/bench/web/page_bench.cjs" "http://127.0.0.1:$(cat "$work/port")/" "$site" "${1:-3}"
NODE_PATH="$NODE_PATH:$WEB_CACHE/node/node_modules" \
  node "$root/bench/web/frame_work_bench.cjs" "http://127.0.0.1:$(cat "$work/port")/" "${1:-3}"
NODE_PATH="$NODE_PATH:$WEB_CACHE/node/node_modules" \
  node "$root/bench/web/load_bench.cjs" "http://127.0.0.1:$(cat "$work/port")/" "${1:-3}"
node "$root/bench/web/heap_bench.cjs" "${WEB_BUILD_DIR:-$root/build-web}/tablefoot_node.js" "$root/assets"
