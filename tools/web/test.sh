#!/usr/bin/env bash
# The browser build's checks, run by `make test`: the platform-independent tests under node, the
# headless game under node against the native one, and the page in headless Chromium, and in
# Firefox ESR and WebKit in windows under Xvfb.
# Usage: tools/web/test.sh NATIVE_TABLEFOOT
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
native=${1:?usage: tools/web/test.sh path/to/native/tablefoot}
source "$root/tools/web/env.sh"
out=${WEB_BUILD_DIR:-$root/build-web}
jobs=${JOBS:-3}
"$root/tools/web/build.sh"
node=(node --no-experimental-fetch)
work=$(mktemp -d)
servers=()
cleanup() { for s in "${servers[@]}"; do kill "$s" 2>/dev/null; done; rm -rf "$work"; }
trap cleanup EXIT

echo "web: unit tests under node"
ls "$out"/tests/*.js | xargs -P "$jobs" -I{} sh -c \
  'log="$1/$(basename "$2").log"; cd "$1" && node --no-experimental-fetch "$2" >"$log" 2>&1 || { echo "FAILED: $2"; tail -30 "$log"; exit 255; }' \
  _ "$work" {}
echo "web: $(ls "$out"/tests/*.js | wc -l) test programs passed"

echo "web: the headless game under node plays as the native one"
# Thirty minutes of game time: a last-bit difference in the maths (glibc's sincosf against musl's)
# once left 20,000 frames alike and parted the games only after 69,000.
for seed in 1 7; do
  mkdir -p "$work/native-$seed" "$work/node-$seed"
  args=(--headless --autoplay --seed "$seed" --frames 108000 --assets "$root/assets")
  "$native" "${args[@]}" --data-dir "$work/native-$seed" >"$work/native-$seed.out" &
  b=$("${node[@]}" "$out/tablefoot_node.js" "${args[@]}" --data-dir "$work/node-$seed")
  wait $!
  a=$(cat "$work/native-$seed.out")
  if [ "$a" != "$b" ]; then
    echo "web: seed $seed differs"; echo "  native: $a"; echo "  node:   $b"
    echo "  (--hash-every 100 on both prints the hashes to compare for the first frame that differs)"
    exit 1
  fi
  cmp "$work/native-$seed/Saves.dat" "$work/node-$seed/Saves.dat"
  echo "  seed $seed: $b"
done
if "${node[@]}" "$out/tablefoot_node.js" --validate-levels 2>"$work/refusal"; then
  echo "web: --validate-levels was not refused"; exit 1
fi
grep -q "desktop build" "$work/refusal"

echo "web: the server sends the compressed copies a browser takes"
python3 "$root/tests/web/serve_test.py"

echo "web: the page in headless Chromium"
serve() {  # FOLDER PORTFILE: serves the folder in the background, the port written to PORTFILE
  python3 "$root/tools/web/serve.py" --quiet --port 0 --port-file "$2" "$1" &
  servers+=($!)
  for _ in $(seq 50); do [ -s "$2" ] && break; sleep 0.1; done
}
serve "$out/site" "$work/port"
NODE_PATH="$NODE_PATH:$WEB_CACHE/node/node_modules" \
  node "$root/tests/web/browser_test.cjs" "http://127.0.0.1:$(cat "$work/port")/" "$out/phone.png"
echo "web: a lost context and a notch in headless Chromium"
NODE_PATH="$NODE_PATH:$WEB_CACHE/node/node_modules" \
  node "$root/tests/web/phone_screen_test.cjs" "http://127.0.0.1:$(cat "$work/port")/"

echo "web: saves in the browser, a second tab, and an update under an open page"
# A code the desktop build made, for the page to take; a copy of the site that a second build
# is deployed into while a page of the first is open.
mkdir -p "$work/coded"
"$native" --headless --level 9 --kick-power-level 1 --frames 2 --data-dir "$work/coded" >/dev/null
code=$("$native" --export-progress --data-dir "$work/coded")
# The node build takes the desktop's code, and the desktop the node build's: the same bytes.
"${node[@]}" "$out/tablefoot_node.js" --import-progress "$code" --data-dir "$work/node-coded" >/dev/null
cmp "$work/coded/Saves.dat" "$work/node-coded/Saves.dat"
"$native" --import-progress "$("${node[@]}" "$out/tablefoot_node.js" --export-progress --data-dir "$work/node-coded")" \
  --data-dir "$work/native-again" >/dev/null
cmp "$work/coded/Saves.dat" "$work/native-again/Saves.dat"
cp -r "$out/site" "$work/site-ab"
serve "$work/site-ab" "$work/port-ab"
NODE_PATH="$NODE_PATH:$WEB_CACHE/node/node_modules" NATIVE_CODE="$code" NATIVE_SAVE="$work/coded/Saves.dat" \
  DEPLOY_B="rm -rf '$work/page-b' && cp -r '$root/src/app/web/page' '$work/page-b' && echo '// build B' >> '$work/page-b/shell.js' && cmake -DGAME='$out/game' -DPAGE='$work/page-b' -DSITE='$work/site-ab' -DVERSION=next -P '$root/cmake/web/stamp_site.cmake'" \
  node "$root/tests/web/storage_test.cjs" "http://127.0.0.1:$(cat "$work/port-ab")/"

echo "web: the page in Firefox ESR, in a window under Xvfb"
NODE_PATH="$NODE_PATH:$WEB_CACHE/node/node_modules" xvfb-run -a -s "-screen 0 1280x1024x24" \
  node "$root/tests/web/firefox_test.cjs" "http://127.0.0.1:$(cat "$work/port")/" "$out/firefox.png"

echo "web: the page in WebKit (MiniBrowser), in a window under Xvfb"
xvfb-run -a -s "-screen 0 1280x1024x24" node "$root/tests/web/webkit_test.cjs" "http://127.0.0.1:$(cat "$work/port")/" "$out/webkit.png"
