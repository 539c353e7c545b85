// The game as a player meets it, through the real scene, assets and files: first launch,
// winning, failing, a broken save file, the reset control, and replays.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "app/game_session.h"
#include "flow/game_controller.h"
#include "flow/player.h"
#include "flow/save_manager.h"
#include "flow/windows/complete_window.h"
#include "flow/windows/simple_window.h"
#include "foundation/utils/version.h"
#include "match/presentation/touch_controller.h"
#include "match/table/ball.h"
#include "match/table/coin.h"
#include "match/table/goal.h"
#include "match/table/table.h"
#include "platform/core/scene.h"
#include "platform/storage/preference_store.h"
#include "platform/storage/storage.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_event_system.h"
#include "support/scratch_folder.h"

namespace fs = std::filesystem;
using json = nlohmann::json;

namespace {

// Each test drives one headless session over its own scratch folder. Progress passes between
// sessions only through the files there, so a test that needs a given save writes it before
// Launch.
class GameFlowTest : public ::testing::Test {
protected:
    // Runs after the test body's locals, such as signal subscriptions, are gone.
    void TearDown() override { session.reset(); }

    // Sets no seed, so each launch uses the default one. A failed assertion leaves only this
    // helper, not the calling test.
    void Launch() {
        Options o;
        o.headless = true;
        o.dataDir = data.string();
        o.eventsFile = events.string();
        o.assetsDir = TABLEFOOT_SOURCE_DIR "/assets";
        SessionError error;
        session = GameSession::Start(o, error);
        ASSERT_TRUE(session) << error.message;
    }
    void Tick(int n = 1) {
        for (int i = 0; i < n; ++i) session->Tick();
    }
    platform::Scene& S() { return session->GetScene(); }
    // Looked up on each call and dereferenced unchecked, so it needs a launched session.
    Table& T() { return *Table::Instance; }
    Player& P() { return *Singleton<Player>::Instance(); }

    /// Events written so far, as JSON objects.
    std::vector<json> Events() {
        // Flushing first brings the file up to date; after EndSession there is no session and the
        // file is read as it stands.
        if (session) session->FlushEvents();
        std::vector<json> out;
        auto text = platform::Storage::ReadAll(events);
        if (!text) return out;
        size_t start = 0;
        // Splits on newlines, skipping empty lines and accepting a last line without one. For
        // "a\n\nb" the pieces are 0-1, an empty 2-2 that is dropped, and 3-4; start then becomes 5
        // and the loop ends.
        while (start < text->size()) {
            size_t end = text->find('\n', start);
            if (end == std::string::npos) end = text->size();
            if (end > start) out.push_back(json::parse(text->substr(start, end - start)));
            start = end + 1;
        }
        return out;
    }
    // Gives entries such as "level_started 1". The level here counts from one, while LevelId
    // counts from zero.
    std::vector<std::string> Analytics() {
        std::vector<std::string> out;
        for (const json& e : Events())
            if (e.contains("analytics"))
                out.push_back(e["analytics"].get<std::string>() + " " + e["level"].dump());
        return out;
    }
    // Counts events whose field contains the text, so a line that holds it twice still counts
    // once. The field must be a string, or the conversion throws.
    int CountLines(const std::string& key, const std::string& text) {
        int n = 0;
        for (const json& e : Events())
            if (e.contains(key) && e[key].get<std::string>().find(text) != std::string::npos) ++n;
        return n;
    }
    void EndSession() { session.reset(); }

    /// Puts the ball where a goal's trigger is, as a shot would.
    void Score(bool ownGoal) {
        Goal* goal = nullptr;
        // The goals are told apart by isPlayer, because first and last reflect only the order of
        // the scene's nodes.
        for (Goal* g : {FindGoal(true), FindGoal(false)})
            if (g && g->isPlayer == ownGoal) goal = g;
        ASSERT_NE(goal, nullptr);
        T().ball()->Node().SetPosition(goal->Node().Position());
        // The trigger fires during a tick, not on the move itself. Stopping at the first finished
        // tick leaves the result fresh for the caller's checks.
        for (int i = 0; i < 5 && !T().GameFinished(); ++i) Tick();
        ASSERT_TRUE(T().GameFinished());
    }
    Goal* FindGoal(bool first) {
        std::vector<Goal*> goals;
        for (int i = 0; i < S().RootCount(); ++i) S().GetRoot(i)->GetComponentsInChildren<Goal>(goals);
        if (goals.empty()) return nullptr;
        return first ? goals.front() : goals.back();
    }
    /// Runs the ball through the first coin of the layout; false when the level has none.
    bool CollectACoin() {
        Coin* coin = T().additionalObjects->GetComponentInChildren<Coin>();
        if (!coin) return false;
        T().ball()->Node().SetPosition(coin->Node().Position());
        Tick(2);
        return true;
    }
    // False both when no button has this path and when the button refuses the press, as one in a
    // hidden window does.
    bool Press(const char* path) {
        platform::UIButton* b = platform::FindButton(S(), path);
        return b && platform::UIEventSystem::Press(*b);
    }
    // A missing file reads as an empty string.
    std::string SaveBytes() {
        auto bytes = platform::Storage::ReadAll(data / "Saves.dat");
        return bytes ? *bytes : std::string();
    }

    ScratchFolder scratch;
    // Refers into scratch, and events is built from it, so these three must stay in this order.
    // The session comes last and is therefore destroyed before the folder.
    const fs::path& data = scratch.Path();
    const fs::path events = data / "events.jsonl";
    std::unique_ptr<GameSession> session;
};

TEST_F(GameFlowTest, FirstLaunchStartsLevelOneAndWritesNoSaveFileYet) {
    int noData = 0;
    // Subscribed before Launch, because the loads happen during startup.
    auto sub = SaveManager::NoSaveData.Subscribe([&] { ++noData; });
    Launch();
    Tick(3);
    EXPECT_EQ(noData, 2);  // one load each for the save manager and the game controller
    EXPECT_EQ(session->GetScene().Preferences().GetString("av"), GameVersion());
    EXPECT_EQ(CountLines("log", "start level 0"), 1);
    EXPECT_EQ(Analytics(), std::vector<std::string>{"level_started 1"});
    EXPECT_FALSE(fs::exists(data / "Saves.dat"));
}

TEST_F(GameFlowTest, WinningPaysTheCoinsSavesAtOnceAndNextStartsTheNewLevel) {
    Launch();
    Tick(10);
    // The coin must be taken before the goal, since the win pays what was counted so far. A layout
    // without coins is allowed and then pays 0.
    const bool hadCoin = CollectACoin();
    Score(false);
    EXPECT_TRUE(platform::FindButton(S(), "winView/next")->Node().ActiveInHierarchy());
    EXPECT_EQ(P().LastUnlockedLevel(), 1);
    const int coins = hadCoin ? 1 : 0;
    EXPECT_EQ(P().Coins(), coins);
    // Written inside the same delivery, in the exact format.
    EXPECT_EQ(SaveBytes(),
              "{\"PlayerDataPackage\":{\"LastUnlockedLevel\":1,\"KickPowerLevel\":0,\"TotalCoins\":" +
                  std::to_string(coins) +
                  "},\"SettingsDataPackage\":{\"music\":true,\"fx\":true,\"controlsType\":"
                  "\"SameWayDragControls\"}}");
    ASSERT_TRUE(Press("winView/next"));
    Tick();
    EXPECT_EQ(T().LevelId(), 1);
    EXPECT_EQ(Analytics(),
              (std::vector<std::string>{"level_started 1", "level_completed 1", "level_started 2"}));
}

TEST_F(GameFlowTest, RestartReplaysTheWonLevelWithoutAdvancing) {
    Launch();
    Tick(10);
    Score(false);
    ASSERT_TRUE(Press("winView/restart"));
    Tick(10);
    EXPECT_EQ(T().LevelId(), 0);
    Score(false);
    EXPECT_EQ(P().LastUnlockedLevel(), 1);  // a replay does not unlock further
    // A restart is reported as its own event and followed by an ordinary start.
    EXPECT_EQ(Analytics(),
              (std::vector<std::string>{"level_started 1",
                                        "level_completed 1",
                                        "level_restarted 1",
                                        "level_started 1",
                                        "level_completed 1"}));
}

TEST_F(GameFlowTest, FailingShowsTheFailWindowAndNextRetriesWithoutTheAttemptsCoins) {
    Launch();
    Tick(10);
    // The result is ignored because the expected total is 0 with or without a coin.
    CollectACoin();
    Score(true);
    EXPECT_TRUE(platform::FindButton(S(), "failView/next")->Node().ActiveInHierarchy());
    EXPECT_FALSE(platform::FindButton(S(), "winView/next")->Node().ActiveInHierarchy());
    ASSERT_TRUE(Press("failView/next"));
    Tick(10);
    EXPECT_EQ(T().LevelId(), 0);
    EXPECT_EQ(GameController::Instance->CoinsThisLevel(), 0);
    EXPECT_EQ(P().Coins(), 0);
    EXPECT_EQ(Analytics(),
              (std::vector<std::string>{"level_started 1", "level_failed 1", "level_started 1"}));
}

TEST_F(GameFlowTest, ButtonsOfHiddenWindowsDoNothing) {
    Launch();
    Tick(10);
    EXPECT_FALSE(Press("winView/next"));
    EXPECT_FALSE(Press("failView/next"));
    // Gives any delayed effect of the presses a tick in which to show.
    Tick();
    EXPECT_EQ(Analytics(), std::vector<std::string>{"level_started 1"});
}

TEST_F(GameFlowTest, ResetControlGivesANewBallAndDropsTheCoinsCountedSoFar) {
    // Level 2 carries coins.
    ASSERT_TRUE(platform::Storage::AtomicReplace(
        data / "Saves.dat",
        "{\"PlayerDataPackage\":{\"LastUnlockedLevel\":1,\"KickPowerLevel\":0,"
        "\"TotalCoins\":0}}"));
    Launch();
    Tick(10);
    // Without a coin collected first, the zero checked after the reset would prove nothing.
    ASSERT_TRUE(CollectACoin());
    ASSERT_GE(GameController::Instance->CoinsThisLevel(), 1);
    ASSERT_TRUE(Press("ui/reset"));
    Tick(3);
    EXPECT_EQ(GameController::Instance->CoinsThisLevel(), 0);
    // The new ball replaces the old one instead of joining it.
    EXPECT_EQ(T().Balls().size(), 1u);
    Score(false);
    EXPECT_EQ(P().Coins(), 0);  // nothing is paid for the abandoned attempt
}

TEST_F(GameFlowTest, APressOnAButtonGoesToTheButtonAndStartsNoAim) {
    Launch();
    Tick(30);
    // Checks that the ball is held, so that the zero aims below are not merely due to a loose
    // ball.
    ASSERT_TRUE(T().Possession());
    int aims = 0;
    auto sub = TouchController::EvMouseDown.Subscribe([&] { ++aims; });
    const platform::Rect r =
        platform::FindButton(S(), "ui/reset")->Node().GetComponent<platform::RectTransform>()->ScreenRect();
    const platform::Vec2 centre = r.Center();
    S().GetInput().QueuePointer(platform::PointerAction::Down, centre);
    // Holds the press for 20 ticks before the release, giving an aim time to start if the table
    // had received it.
    Tick(20);
    S().GetInput().QueuePointer(platform::PointerAction::Up, centre);
    Tick(3);
    EXPECT_EQ(aims, 0);
    EXPECT_EQ(CountLines("log", "slowmo off"), 1);  // the reset control was clicked

    // The same press on the table aims.
    S().GetInput().QueuePointer(platform::PointerAction::Down, platform::Vec2(270, 300));
    Tick(30);
    EXPECT_EQ(aims, 1);
}

TEST_F(GameFlowTest, AnUnreadableSaveFileIsReportedTwiceAndKeptAside) {
    ASSERT_TRUE(platform::Storage::AtomicReplace(data / "Saves.dat", "not json at all"));
    Launch();
    Tick(10);
    // Startup loads the save twice, and each load meets the same bad text.
    EXPECT_EQ(CountLines("warning", "SaveManager:: (SaveManager) Failed to deserialize data. Reason: "), 2);
    EXPECT_EQ(T().LevelId(), 0);  // the scene's own record starts
    Score(false);
    // Read after the win has written a new save, which shows that the old bytes outlived it.
    EXPECT_EQ(*platform::Storage::ReadAll(data / "Saves.dat.corrupt"), "not json at all");
    EXPECT_NE(SaveBytes().find("\"LastUnlockedLevel\":1"), std::string::npos);
}

TEST_F(GameFlowTest, ProgressSurvivesARestart) {
    Launch();
    Tick(10);
    Score(false);
    // Ends the first session before the next starts; Launch alone would build the new one while
    // the old still lived.
    EndSession();
    Launch();
    Tick(3);
    EXPECT_EQ(T().LevelId(), 1);
    EXPECT_EQ(CountLines("log", "start level 1"), 1);
}

TEST_F(GameFlowTest, TheSameSeedAndInputGiveTheSameSummary) {
    std::string summaries[2];
    for (std::string& summary : summaries) {
        Launch();
        Tick(600);
        summary = session->Summary();
        EndSession();
        // Removes any progress the first run saved, so that both runs start from the same state.
        // Removing an absent file is harmless.
        fs::remove(data / "Saves.dat");
    }
    EXPECT_EQ(summaries[0], summaries[1]);
    // Guards against two summaries that match only because both lack the state.
    EXPECT_NE(summaries[0].find("\"stateHash\""), std::string::npos);
}

}  // namespace
