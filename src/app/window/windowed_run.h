// The game in a window: real-time pacing, rendering, screenshots.
#pragma once

#include "app/options.h"

/// Plays until the window closes (or --frames runs out); the process exit code.
int RunWindowed(const Options& options);
