#!/usr/bin/env bash
# Serves build-web/site/ on 127.0.0.1 (HOST=0.0.0.0 opens it to the network, for a phone), with
# the build's compressed copies as a web host would send them (tools/web/serve.py).
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
host=${HOST:-127.0.0.1}
port=${PORT:-8611}
site=${1:-$root/build-web/site}
shown=$host
[ "$host" = 0.0.0.0 ] && shown=$(hostname -I 2>/dev/null | awk '{print $1}')
echo "tablefoot: open http://${shown:-$host}:$port/ (Ctrl-C stops the server)"
exec python3 "$root/tools/web/serve.py" --host "$host" --port "$port" "$site"
