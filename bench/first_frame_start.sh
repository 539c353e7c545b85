#!/usr/bin/env bash
# Start to first frame of the real game: spawns `tablefoot --fps` with its assets and audio and
# times it until it prints "first frame presented" (right after the first swap). Offscreen with
# the system's default audio (no device on a machine without a sound card), SDL's dummy and disk
# drivers, and under Xvfb (started once, outside the timing). Prints the median of each.
# Usage: bench/first_frame_start.sh [build-dir] [repeats]
set -euo pipefail
build=${1:-build}
repeats=${2:-15}
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
export LP_NUM_THREADS=${LP_NUM_THREADS:-2}

# One configuration: env settings after `--`, e.g. `time_start "offscreen, dummy" SDL_AUDIODRIVER=dummy`.
time_start() {
    local label=$1
    shift
    env "$@" python3 - "$build/tablefoot" "$data" "$repeats" "$label" <<'PY'
import os, statistics, subprocess, sys, time
program, data, repeats, label = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4]
times = []
for _ in range(repeats):
    start = time.monotonic()
    p = subprocess.Popen([program, "--fps", "--frames", "2", "--data-dir", data],
                         stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    for line in p.stdout:
        if line.startswith("first frame presented"):
            times.append((time.monotonic() - start) * 1000)
            break
    p.stdout.read()
    err = p.stderr.read()
    if p.wait() != 0 or len(times) == 0:
        sys.exit(f"{label}: the game failed: {err}")
note = "no device" if "no audio" in err else "device open"
print(f"{label:32s} median {statistics.median(times):6.1f} ms  "
      f"(min {min(times):.1f}, max {max(times):.1f}, {repeats} runs, {note})")
PY
}

if [ -n "${FIRST_FRAME_UNDER_X:-}" ]; then
    time_start "Xvfb, default audio" SDL_VIDEODRIVER=x11
    time_start "Xvfb, dummy audio" SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy
    time_start "Xvfb, disk audio" SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=/dev/null
    exit 0
fi
time_start "offscreen, default audio" SDL_VIDEODRIVER=offscreen
time_start "offscreen, dummy audio" SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
time_start "offscreen, disk audio" SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=/dev/null
# The same script again inside one X server, so its start stays outside the timing.
FIRST_FRAME_UNDER_X=1 xvfb-run -a "$0" "$build" "$repeats"
