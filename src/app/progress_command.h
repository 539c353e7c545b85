// --export-progress and --import-progress: the save file as a code on the command line.
#pragma once

#include "app/options.h"

/// Whether the command line asks for one of the two.
bool WantsProgressCommand(const Options& options);
/// Prints the code, or takes one; the exit code (2 for a refused code, 1 when the folder is
/// busy or cannot be written).
int RunProgressCommand(const Options& options);
