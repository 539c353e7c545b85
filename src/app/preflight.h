// Checks of everything the command line names, before the game starts, so a run never fails
// half-way (or after an hour of play) on a path it could have refused at once.
#pragma once

#include <string>

#include "app/options.h"

/// Reads the --input file (taking a recording's seed, size, density and length where the
/// command line gave none) and checks every path the options name. Empty when all is well,
/// else one line saying what is wrong; the caller exits with 2.
std::string Preflight(Options& options);
