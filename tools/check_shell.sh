#!/usr/bin/env bash
# Fails on a shell script that shellcheck warns about: every script under tools/ and bench/ and
# the CI entry point, sourced files followed.
set -euo pipefail
cd "$(dirname "$0")/.."
command -v shellcheck >/dev/null || { echo "check_shell: shellcheck not found (make deps installs it)"; exit 1; }
mapfile -t scripts < <(find tools bench -name '*.sh' -type f | sort)
shellcheck --severity=warning --external-sources "${scripts[@]}" .ci/run
