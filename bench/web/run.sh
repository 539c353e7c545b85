#!/usr/bin/env bash
# Builds the page and reports its frame rate, first frame and download size (bench/web/page_bench.cjs),
# and how far the game's heap grows over a long session (bench/web/heap_bench.cjs).
# Usage: bench/web/run.sh [RUNS]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
source "$root/tools/web/env.sh"
"$root/tools/web/build.sh" page tablefoot_node >/dev/null
site=${WEB_BUILD_DIR:-$root/build-web}/site
work=$(mktemp -d)
python3 - "$site" "$work/port" <<'PY' &
import functools, http.server, sys
class Quiet(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass
server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(Quiet, directory=sys.argv[1]))
open(sys.argv[2], "w").write(str(server.server_port))
server.serve_forever()
PY
server=$!
trap 'kill $server 2>/dev/null; rm -rf "$work"' EXIT
for _ in $(seq 50); do [ -s "$work/port" ] && break; sleep 0.1; done
NODE_PATH="$NODE_PATH:$WEB_CACHE/node/node_modules" \
  node "$root/bench/web/page_bench.cjs" "http://127.0.0.1:$(cat "$work/port")/" "$site" "${1:-3}"
node "$root/bench/web/heap_bench.cjs" "${WEB_BUILD_DIR:-$root/build-web}/tablefoot_node.js" "$root/assets"
