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

/// The page's own address without its fragment (where a shared link points); on the desktop
/// the build's TABLEFOOT_SITE_ADDRESS, empty by default.
std::string PageAddress();
/// What became of a text handed on by Share.
enum class ShareOutcome {
    SystemSheet,  // a phone's share sheet is up
    Copied,       // on the clipboard
    Unavailable,  // no clipboard here (a headless run)
};
/// Hands a link on, after `text` when that is not empty: the share sheet on a phone's browser,
/// the clipboard elsewhere.
ShareOutcome Share(const std::string& title, const std::string& text, const std::string& url);
/// Where the desktop's clipboard is (the window's); unset, Share finds none.
void SetClipboard(bool (*copy)(const std::string& text));

/// Whether sound reaches the speakers now.
enum class AudioState {
    Playing,
    WaitingForTap,  // a page whose browser holds its audio until a tap completes
    NoOutput,       // no audio device opened
};
AudioState Audio();

}  // namespace platform::host
