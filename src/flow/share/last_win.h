// The link of the last attempt won in this run: the complete window's Share control hands it
// on, and any screen that shows a win can.
#pragma once

#include <string>

/// The whole link: the page's address (none on the desktop), "#r=" and the code. Empty before
/// the first win of the run.
std::string ShareLinkOfLastWin();
/// The code alone, as --share-last writes it; empty before the first win.
const std::string& LastWinCode();
/// Kept by whoever records the attempts (the game session), at each win.
void KeepLastWinCode(std::string code);
