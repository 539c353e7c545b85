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
# As a web host would: the build's compressed copies when the browser takes them (COMPRESS=0: never).
compression=()
[ "${COMPRESS:-1}" = 0 ] && compression=(--no-compression)
python3 "$root/tools/web/serve.py" --quiet "${compression[@]}" --port 0 --port-file "$work/port" "$site" &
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
