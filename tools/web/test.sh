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
printf '%s\0' "$out"/tests/*.js | xargs -0 -P "$jobs" -I{} sh -c \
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

echo "web: the daily level is the same on both builds"
# Two months of days picked and dressed, then one day's level played by the built-in player.
args=(--print-daily --date 2027-01-01 --days 60 --assets "$root/assets")
a=$("$native" "${args[@]}")
b=$("${node[@]}" "$out/tablefoot_node.js" "${args[@]}")
[ "$a" = "$b" ] || { echo "web: the daily levels differ"; diff <(echo "$a") <(echo "$b") | head; exit 1; }
mkdir -p "$work/native-daily" "$work/node-daily"
args=(--headless --autoplay --daily --date 2027-01-05 --seed 3 --frames 3600 --assets "$root/assets")
a=$("$native" "${args[@]}" --data-dir "$work/native-daily")
b=$("${node[@]}" "$out/tablefoot_node.js" "${args[@]}" --data-dir "$work/node-daily")
[ "$a" = "$b" ] || { echo "web: the daily game differs"; echo "  native: $a"; echo "  node:   $b"; exit 1; }
cmp "$work/native-daily/daily.json" "$work/node-daily/daily.json"
echo "  $(echo "$b" | head -c 120)"

echo "web: a replay link made under node plays natively, and one made natively under node"
# The same attempt's result line on both sides; each --watch runs in a folder of its own.
for level in 0 12; do
  made=$("${node[@]}" "$out/tablefoot_node.js" --headless --attempt --level "$level" --assets "$root/assets" \
    --data-dir "$work/share-node-$level" --share-last "$work/link-node-$level")
  watched=$("$native" --headless --assets "$root/assets" --watch "$(cat "$work/link-node-$level")")
  [ "$made" = "$watched" ] || { echo "web: node's link of level $level: made $made, watched $watched"; exit 1; }
  made=$("$native" --headless --attempt --level "$level" --assets "$root/assets" \
    --data-dir "$work/share-native-$level" --share-last "$work/link-native-$level")
  watched=$("${node[@]}" "$out/tablefoot_node.js" --headless --assets "$root/assets" --watch "$(cat "$work/link-native-$level")")
  [ "$made" = "$watched" ] || { echo "web: the native link of level $level: made $made, watched $watched"; exit 1; }
  echo "  level $level: $watched"
done

echo "web: the server sends the compressed copies a browser takes"
python3 "$root/tests/web/serve_test.py"

echo "web: the page in headless Chromium"
serve() {  # FOLDER PORTFILE: serves the folder in the background, the port written to PORTFILE
  python3 "$root/tools/web/serve.py" --quiet --port 0 --port-file "$2" "$1" &
  servers+=($!)
  for _ in $(seq 50); do [ -s "$2" ] && return; sleep 0.1; done
  echo "web: the server for $1 wrote no port"; exit 1
}
serve "$out/site" "$work/port"
NODE_PATH="$NODE_PATH:$WEB_CACHE/node/node_modules" \
  node "$root/tests/web/browser_test.cjs" "http://127.0.0.1:$(cat "$work/port")/" "$out/phone.png"
echo "web: replay links in the page, with a newer build deployed over the one that made them"
cp -r "$out/site" "$work/site-two"
rm -rf "$work/page-next" && cp -r "$root/src/app/web/page" "$work/page-next" && echo '// build next' >> "$work/page-next/shell.js"
cmake -DGAME="$out/game" -DPAGE="$work/page-next" -DSITE="$work/site-two" -DVERSION=next -P "$root/cmake/web/stamp_site.cmake"
serve "$work/site-two" "$work/port-two"
NODE_PATH="$NODE_PATH:$WEB_CACHE/node/node_modules" SITE_DIR="$work/site-two" \
  node "$root/tests/web/replay_test.cjs" "http://127.0.0.1:$(cat "$work/port-two")/" "$work/link-native-0"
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

# WebKitWebDriver now and then loses a session ("unknown error" on an action, or "page crash or
# hang" on a reload; about one run in five here) where the same build passes the next run: a
# WebKit test gets one more go in a fresh session, and a second failure fails the run.
webkit() {  # TEST ARGS...: under Xvfb, twice at most
  local test=$1
  shift
  for try in 1 2; do
    xvfb-run -a -s "-screen 0 1280x1024x24" node "$root/tests/web/$test" "$@" && return 0
    [ "$try" = 1 ] && echo "web: $test failed; once more in a fresh WebKit session"
  done
  return 1
}

echo "web: the page in WebKit (MiniBrowser), in a window under Xvfb"
webkit webkit_test.cjs "http://127.0.0.1:$(cat "$work/port")/" "$out/webkit.png"

echo "web: a replay link played to its goal in Firefox ESR and in WebKit, under Xvfb"
NODE_PATH="$NODE_PATH:$WEB_CACHE/node/node_modules" BROWSER=firefox SITE_DIR="$work/site-two" xvfb-run -a -s "-screen 0 1280x1024x24" \
  node "$root/tests/web/replay_test.cjs" "http://127.0.0.1:$(cat "$work/port-two")/" "$work/link-native-0"
webkit replay_webkit_test.cjs "http://127.0.0.1:$(cat "$work/port-two")/" "$work/link-native-0"
