#!/usr/bin/env bash
# Plants one violation at a time in a copy of src/ and expects tools/check_layers.sh to refuse it
# with its message; the untouched copy must pass, and so must code that only looks alike (a
# member named system, a word in a comment or a string).
# Usage: check_layers_test.sh [SRC_DIR]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
src="${1:-$here/../src}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$src" "$work/src"
check() { bash "$here/check_layers.sh" "$work/src" 2>&1; }
check >/dev/null || { echo "check_layers_test: the untouched tree is refused"; check; exit 1; }

failed=0
# FILE|LINE PLANTED|WHAT THE CHECK MUST SAY (empty: it must pass)
while IFS='|' read -r file planted expected; do
  mkdir -p "$(dirname "$work/src/$file")"
  printf '%s\n' "$planted" >"$work/src/$file"
  if out=$(check); then
    [ -z "$expected" ] || { echo "not refused: $file: $planted"; failed=1; }
  elif [ -z "$expected" ]; then
    echo "refused but fine: $file: $planted"; echo "$out"; failed=1
  elif ! grep -qF -- "$expected" <<<"$out"; then
    echo "refused without \"$expected\": $file: $planted"; echo "$out"; failed=1
  fi
  rm "$work/src/$file"
done <<'CASES'
autoplay/planted.cpp|#include <unistd.h>|the game includes <unistd.h>
scene/planted.cpp|#include <sys/stat.h>|the game includes <sys/stat.h>
config/planted.h|#include <fstream>|the game includes <fstream>
match/table/planted.cpp|#include <SDL.h>|the game includes <SDL.h>
foundation/planted.cpp|const char* home = std::getenv("HOME");|the game calls std::getenv
flow/planted.cpp|FILE* f = fopen(path, "w");|the game calls fopen
flow/planted.cpp|int code = ::system(command);|the game calls ::system
autoplay/planted.cpp|if (fork() == 0) execvp(argv[0], argv);|the game calls fork
config/planted.cpp|if (std::rename(from, to) != 0) return;|the game calls std::rename
config/planted.cpp|const int fd = ::open(path, O_RDONLY);|the game calls ::open
match/planted.cpp|std::filesystem::remove_all(folder);|the game writes files through std::filesystem::remove_all
scene/planted.cpp|fs::create_directories(folder, ec);|the game writes files through fs::create_directories
platform/core/planted.cpp|#include "match/table/ball.h"|platform includes match/table/ball.h, a layer above (match)
config/planted.cpp|#include "flow/player.h"|config includes flow/player.h, a layer above (flow)
planted/planted.cpp|int x = 0;|in no layer
platform/core/planted.cpp|#include <unistd.h>|
app/planted.cpp|const char* home = std::getenv("HOME");|
flow/planted.cpp|process.system(command); runner->fork(); // fopen(path) is no call here|
flow/planted.cpp|Log("call getenv(\"HOME\") elsewhere");|
flow/planted.cpp|bool exists = fs::exists(path, ec);|
flow/planted.cpp|items.erase(std::remove(items.begin(), items.end(), 0), items.end()); file.open(path);|
CASES
exit "$failed"
