#!/usr/bin/env bash
# Fails on a C++ file that drifts from .clang-format; prints each such file.
# Usage: check_format.sh [--fix]  (--fix formats them in place)
set -euo pipefail
cd "$(dirname "$0")/.."
clang=${CLANG_FORMAT:-clang-format}
command -v "$clang" >/dev/null || { echo "check_format: $clang not found (make deps installs it)"; exit 1; }
# Every C and C++ file of the tree, wherever it lives (fuzz/ and any folder added later too).
mapfile -d '' files < <(git ls-files -z --cached --others --exclude-standard -- '*.h' '*.hpp' '*.c' '*.cc' '*.cpp' 2>/dev/null ||
  find . -path './build*' -prune -o -path './.git' -prune -o -type f \
    \( -name '*.h' -o -name '*.hpp' -o -name '*.c' -o -name '*.cc' -o -name '*.cpp' \) -print0)
if [ "${1:-}" = --fix ]; then
  printf '%s\0' "${files[@]}" | xargs -0 -n 50 "$clang" -i --style=file
  exit 0
fi
# One run over every file; clang-format names each drifting line, we name each file once.
drift=$("$clang" --style=file --dry-run --Werror "${files[@]}" 2>&1 |
  sed -nE 's/^([^:]+):[0-9]+:[0-9]+: (warning|error):.*/\1/p' | sort -u || true)
[ -z "$drift" ] && exit 0
echo "$drift" | sed 's/$/: differs from .clang-format (tools\/check_format.sh --fix)/'
exit 1
