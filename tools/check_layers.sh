#!/usr/bin/env bash
# Fails on an include that climbs a layer. Each file under src/ may include its own layer and the
# layers below; the game's layers reach SDL, GL, Bullet, the browser and files only through the
# platform. The order (lowest first):
#   0 platform  1 foundation  2 config  3 match  4 flow  5 scene  6 autoplay  7 app
# One folder per layer, so a file's layer is its top folder.
# Usage: check_layers.sh [SRC_DIR]
set -euo pipefail
src="${1:-$(cd "$(dirname "$0")/.." && pwd)/src}"
cd "$src"

find . -type f \( -name '*.h' -o -name '*.cpp' -o -name '*.inc' \) -print0 | sort -z |
  xargs -0 grep -HnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]' /dev/null |
  awk -F: '
function rank(path) {
    sub(/^\.\//, "", path)
    if (path ~ /^platform\//) return 0
    if (path ~ /^foundation\//) return 1
    if (path ~ /^config\//) return 2
    if (path ~ /^match\//) return 3
    if (path ~ /^flow\//) return 4
    if (path ~ /^scene\//) return 5
    if (path ~ /^autoplay\//) return 6
    if (path ~ /^app\//) return 7
    return -1
}
BEGIN {
    split("platform foundation config match flow scene autoplay app", name, " ")
    bad = 0
}
{
    file = $1; line = $2
    text = $0; sub(/^[^:]*:[^:]*:/, "", text)
    from = rank(file)
    if (from < 0) {
        if (!(file in unplaced)) {
            unplaced[file] = 1
            printf "%s: in no layer (add its folder to tools/check_layers.sh)\n", substr(file, 3)
            bad = 1
        }
        next
    }
    if (match(text, /"[^"]+"/)) {
        target = substr(text, RSTART + 1, RLENGTH - 2)
        to = rank(target)
        if (to > from) {
            printf "%s:%s: %s includes %s, a layer above (%s)\n", substr(file, 3), line,
                   name[from + 1], target, name[to + 1]
            bad = 1
        }
    } else if (from >= 1 && from <= 6 &&
               match(text, /<(SDL[^>]*|epoxy\/[^>]*|GL\/[^>]*|GLES[^>]*|bt[A-Za-z]*\.h|Bullet[^>]*|emscripten[^>]*|fstream)>/)) {
        printf "%s:%s: the game includes %s; reach it through the platform\n", substr(file, 3), line,
               substr(text, RSTART, RLENGTH)
        bad = 1
    }
}
END { exit bad }
'
