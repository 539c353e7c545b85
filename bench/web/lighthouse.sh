#!/usr/bin/env bash
# Runs Lighthouse (mobile, the default form factor) on the built page and prints its four scores.
# Builds nothing: run `tools/web/build.sh page` first. Installs Lighthouse from npm into the web
# cache the first time. Usage: [COMPRESS=0] bench/web/lighthouse.sh [REPORT.json]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
source "$root/tools/web/env.sh"
site=${WEB_BUILD_DIR:-$root/build-web}/site
report=${1:-$(mktemp --suffix=.json)}
[ -f "$site/index.html" ] || { echo "lighthouse: no page in $site (run tools/web/build.sh page)" >&2; exit 1; }

tools=$WEB_CACHE/lighthouse
if [ ! -x "$tools/node_modules/.bin/lighthouse" ]; then
  mkdir -p "$tools"
  (cd "$tools" && npm install --no-audit --no-fund --loglevel=error lighthouse@12 >&2)
fi

work=$(mktemp -d)
python3 - "$site" "$work/port" "${COMPRESS:-1}" <<'PY' &
# As a web host would, compresses what it sends when the browser accepts gzip (COMPRESS=0: never).
import functools, gzip, http.server, io, os, sys
class Server(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass
    def send_head(self):
        if sys.argv[3] == "0" or "gzip" not in self.headers.get("Accept-Encoding", ""):
            return super().send_head()
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            path = os.path.join(path, "index.html")
        if not os.path.isfile(path):
            return super().send_head()
        with open(path, "rb") as f:
            body = gzip.compress(f.read(), 6)
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Encoding", "gzip")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        return io.BytesIO(body)
server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(Server, directory=sys.argv[1]))
open(sys.argv[2], "w").write(str(server.server_port))
server.serve_forever()
PY
server=$!
trap 'kill $server 2>/dev/null; rm -rf "$work"' EXIT
for _ in $(seq 50); do [ -s "$work/port" ] && break; sleep 0.1; done

# SwiftShader stands in for a GPU; the sandbox cannot start as root.
flags="--headless=new --enable-unsafe-swiftshader --use-angle=swiftshader --disable-background-networking"
flags="$flags --disable-component-update --disable-sync --no-first-run"
[ "$(id -u)" = 0 ] && flags="$flags --no-sandbox"
CHROME_PATH=${CHROME_PATH:-/usr/bin/chromium} "$tools/node_modules/.bin/lighthouse" \
  "http://127.0.0.1:$(cat "$work/port")/" --quiet --output=json --output-path="$report" \
  --only-categories=performance,accessibility,best-practices,seo --chrome-flags="$flags"

node -e '
const r = require(process.argv[1]);
for (const [id, c] of Object.entries(r.categories)) {
  console.log(`${id}: ${c.score}`);
  for (const ref of c.auditRefs) {
    const a = r.audits[ref.id];
    if (ref.weight > 0 && a.score !== null && a.score < 1) console.log(`  ${a.id}: ${a.score} ${a.displayValue || ""}`);
  }
}
console.log(`report: ${process.argv[1]}`);
' "$report"
