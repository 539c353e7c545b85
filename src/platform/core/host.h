// What the program's home allows that the game's screens must know of: the desktop runs it
// as a program of its own, the browser inside a page.
#pragma once

#include <string>

namespace platform::host {

/// Whether the program can end itself. A desktop window closes; a browser page cannot close
/// its tab, so a Quit there would do nothing.
bool CanQuit();

/// Whether the page around the game has panels of its own (the browser's text fields and
/// clipboard are the page's); the desktop has none.
bool HasPagePanels();
/// Opens the page's panel of that name over the game.
void OpenPagePanel(const char* name);

/// A few words on how the data folder outlives the program, for the settings screen; empty
/// where that needs no saying (a desktop's disk).
std::string StorageNote();

}  // namespace platform::host
