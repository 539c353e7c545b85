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

/// Tells a screen reader what just happened ("Goal! Level 3 complete"): the page's live
/// region in a browser; nothing on the desktop, whose window has no such channel.
void Announce(const std::string& text);

/// Whether a control can take the game to full screen: browsers with the Fullscreen API
/// (not iPhones); never the desktop build, whose window the player sizes.
bool CanFullScreen();
/// Enters full screen, or leaves it when already there. Call from a press: browsers allow it
/// only shortly after a gesture.
void ToggleFullScreen();
bool InFullScreen();

/// Whether sound reaches the speakers now.
enum class AudioState {
    Playing,
    WaitingForTap,  // a page whose browser holds its audio until a tap completes
    NoOutput,       // no audio device opened
};
AudioState Audio();

}  // namespace platform::host
