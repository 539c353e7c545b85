#!/usr/bin/env bash
# Builds the browser game into build-web/site/ and the node executables beside it.
# Usage: tools/web/build.sh [target...]   (default: the page, the node game and the tests)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
source "$root/tools/web/env.sh"
"$root/tools/web/setup.sh"
out=${WEB_BUILD_DIR:-$root/build-web}
if [ ! -f "$out/build.ninja" ]; then
  emcmake cmake -S "$root/cmake/web" -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=Release -DWEB_CACHE="$WEB_CACHE" >/dev/null
fi
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(page tablefoot_node web_tests)
cmake --build "$out" -j "${JOBS:-3}" --target "${targets[@]}"
