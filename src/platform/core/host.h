// What the program's home allows that the game's screens must know of: the desktop runs it
// as a program of its own, the browser inside a page.
#pragma once

namespace platform::host {

/// Whether the program can end itself. A desktop window closes; a browser page cannot close
/// its tab, so a Quit there would do nothing.
bool CanQuit();

}  // namespace platform::host
