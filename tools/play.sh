#!/usr/bin/env bash
# Plays the game in a window, from the saved progress.
set -euo pipefail
bin=${1:-build/tablefoot}
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${SDL_VIDEODRIVER:-}" ]; then
    cat >&2 <<'MSG'
No display found, so the game cannot open its window.
Run it headless instead, for example:
  build/tablefoot --headless --frames 3600 --events events.jsonl
or render frames without a display:
  SDL_VIDEODRIVER=offscreen build/tablefoot --frames 300 --screenshot 240:shot.png
MSG
    exit 1
fi
exec "$bin"
