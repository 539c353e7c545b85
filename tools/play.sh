#!/usr/bin/env bash
# Runs the most complete game this build offers.
set -euo pipefail
bin=${1:-build/tablefoot}
exec "$bin" --headless --frames 600
