// The complete window's Share and a watch's end, in a whole session: the link handed on is the
// win's, the note says what became of it, and a watched win offers Watch again and Play.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/game_session.h"
#include "app/watch_command.h"
#include "flow/game_controller.h"
#include "flow/share/last_win.h"
#include "flow/windows/complete_window.h"
#include "platform/core/host.h"
#include "platform/core/scene.h"
#include "support/scratch_folder.h"

namespace {

#ifndef __EMSCRIPTEN__  // the page's share sheet and clipboard are no node's
// Plays whole headless sessions with the built-in player until the complete window shows, then
// presses its buttons by path and checks the outcome. Copy is handed to the host as its clipboard
// and leaves the text in this variable, while the note and the window are read through the global
// controller, so a session must be alive at that point. The last win's code outlasts its session,
// which lets the watch test build a link after the winning session has ended. The tests set the
// clipboard back to null once they have their text.
std::string copied;
bool Copy(const std::string& text) {
    copied = text;
    return true;
}

std::string Note() {
    return GameController::Instance->resultView->shareNote->text;
}
#endif

/// Ticks until the complete window is up (the built-in player wins level 1 in a few seconds).
bool TickToWin(GameSession& session, long limit = 1800) {
    for (long i = 0; i < limit; ++i) {
        session.Tick();
        // The order matters: the controller and its window are tested for null before IsShown is
        // asked. Running out of ticks returns false instead of looping on.
        if (GameController::Instance && GameController::Instance->resultView &&
            GameController::Instance->resultView->IsShown())
            return true;
    }
    return false;
}

TEST(ShareControlTest, ShareHandsOnTheWinsLinkAndSaysWhatBecameOfIt) {
    ScratchFolder dir;
    Options o;
    o.headless = true;
    o.autoplay = true;
    o.level = 0;
    o.assetsDir = TABLEFOOT_SOURCE_DIR "/assets";
    o.dataDir = (dir / "data").string();
    SessionError error;
    auto session = GameSession::Start(o, error);
    ASSERT_TRUE(session) << error.message;
    ASSERT_TRUE(TickToWin(*session));
    ASSERT_FALSE(LastWinCode().empty());
    EXPECT_EQ(ShareLinkOfLastWin(), platform::host::PageAddress() + "#r=" + LastWinCode());

#ifndef __EMSCRIPTEN__  // the page's share sheet and clipboard are no node's
    // Without a clipboard the press itself still succeeds; the note alone tells the player that
    // nothing was copied.
    platform::host::SetClipboard(nullptr);
    ASSERT_TRUE(session->PressButton("winView/share"));
    EXPECT_EQ(Note(), "No clipboard here");
    platform::host::SetClipboard(&Copy);
    ASSERT_TRUE(session->PressButton("winView/share"));
    EXPECT_EQ(Note(), "Link copied");
    EXPECT_EQ(copied, ShareLinkOfLastWin());
    platform::host::SetClipboard(nullptr);
    // The whole link goes in, page address included, and the level comes back counted from 0, as
    // in the options.
    auto link = DecodeAttemptLink(copied);
    ASSERT_TRUE(link) << link.Error();
    EXPECT_EQ(link->level, 0);
#endif
}

#ifndef __EMSCRIPTEN__
TEST(ShareControlTest, ADailyWinSharesItsLineWithItsLink) {
    ScratchFolder dir;
    Options o;
    o.headless = true;
    o.autoplay = true;
    o.daily = true;
    // A fixed date, because the shared line checked below contains it.
    o.date = platform::Date{2027, 1, 5};
    o.assetsDir = TABLEFOOT_SOURCE_DIR "/assets";
    o.dataDir = (dir / "data").string();
    SessionError error;
    auto session = GameSession::Start(o, error);
    ASSERT_TRUE(session) << error.message;
    // A daily layout may take several attempts, as the line's "won on attempt" allows for, so the
    // limit is well above the default 1800 ticks.
    ASSERT_TRUE(TickToWin(*session, 20000));
    platform::host::SetClipboard(&Copy);
    ASSERT_TRUE(session->PressButton("winView/share"));
    platform::host::SetClipboard(nullptr);
    EXPECT_EQ(Note(), "Link copied");
    const std::string line = "tablefoot daily 2027-01-05: won on attempt ";
    // Searching backwards from position 0 can match at the very start and nowhere else, which
    // makes this a prefix test.
    ASSERT_EQ(copied.rfind(line, 0), 0u) << copied;
    const size_t link = copied.find(" #r=");
    ASSERT_NE(link, std::string::npos) << copied;
    // The + 1 skips the space, so the decoder gets text that begins with "#r=".
    auto decoded = DecodeAttemptLink(copied.substr(link + 1));
    ASSERT_TRUE(decoded) << decoded.Error();
    EXPECT_GE(decoded->dailySeed, 0) << "the link names the daily layout, not a level of the catalogue";
}
#endif

TEST(ShareControlTest, AWatchedWinOffersWatchAgainAndPlay) {
    ScratchFolder dir;
    Options made;
    made.headless = true;
    made.autoplay = true;
    made.level = 0;
    made.assetsDir = TABLEFOOT_SOURCE_DIR "/assets";
    made.dataDir = (dir / "made").string();
    {
        // The block ends this session before the watching one starts, so the global controller is
        // not shared between two sessions.
        SessionError error;
        auto session = GameSession::Start(made, error);
        ASSERT_TRUE(session) << error.message;
        ASSERT_TRUE(TickToWin(*session));
    }
    Options o;
    o.headless = true;
    o.assetsDir = made.assetsDir;
    o.watch = ShareLinkOfLastWin();
    auto watch = PrepareWatch(o);
    ASSERT_TRUE(watch) << watch.Error();
    // Starts empty, so a press that raised no event differs from one that reported false. The
    // subscription is declared later and therefore destroyed first, before the variable its
    // handler refers to.
    std::optional<bool> choice;
    auto listen = GameController::EvWatchChoice.Subscribe([&choice](bool again) { choice = again; });
    {
        SessionError error;
        auto session = GameSession::Start(*watch, error);
        ASSERT_TRUE(session) << error.message;
        ASSERT_TRUE(TickToWin(*session));
        const CompleteWindow& w = *GameController::Instance->resultView;
        EXPECT_EQ(w.nextLabel->text, "Play");
        EXPECT_EQ(w.restartLabel->text, "Watch again");
        ASSERT_TRUE(session->PressButton("winView/restart"));
        EXPECT_EQ(choice, true);
        ASSERT_TRUE(session->PressButton("winView/next"));
        EXPECT_EQ(choice, false);
        // The window stays up for the app to start what was chosen.
        EXPECT_TRUE(w.IsShown());
    }
    // Comes after the session's block has closed, when nothing is playing from the watch's data
    // folder any more.
    EndWatch(*watch);
    EXPECT_FALSE(std::filesystem::exists(watch->dataDir));
}

}  // namespace
