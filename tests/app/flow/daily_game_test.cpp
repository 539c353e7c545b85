// The daily level in the real game: played over a player's own progress, it leaves the save
// file as it was and counts the day.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/game_session.h"
#include "config/configs_manager.h"
#include "flow/daily_file.h"
#include "flow/daily_record.h"
#include "flow/daily_share.h"
#include "flow/game_controller.h"
#include "flow/player.h"
#include "flow/windows/complete_window.h"
#include "match/table/ball.h"
#include "match/table/goal.h"
#include "match/table/table.h"
#include "platform/core/scene.h"
#include "platform/storage/storage.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_event_system.h"
#include "support/log_capture.h"
#include "support/scratch_folder.h"

namespace fs = std::filesystem;
using platform::Calendar;
using platform::Date;

namespace {

Date Jan(int day) {
    return {2027, 1, day};
}

// The daily level in the real game, over a player's own progress.
class DailyFlowTest : public ::testing::Test {
protected:
    void TearDown() override {
        session.reset();
        Calendar::SetToday(std::nullopt);
    }
    void Launch() {
        Options o;
        o.headless = true;
        o.dataDir = data.string();
        o.assetsDir = TABLEFOOT_SOURCE_DIR "/assets";
        o.date = Jan(5);
        SessionError error;
        session = GameSession::Start(o, error);
        ASSERT_TRUE(session) << error.message;
    }
    void Tick(int n = 1) {
        for (int i = 0; i < n; ++i) session->Tick();
    }
    Table& T() { return *Table::Instance; }
    bool Press(const char* path) {
        platform::UIButton* b = platform::FindButton(session->GetScene(), path);
        return b && platform::UIEventSystem::Press(*b);
    }
    /// Puts the ball into the opponent's goal, or the player's own.
    void Score(bool ownGoal) {
        std::vector<Goal*> goals;
        platform::Scene& s = session->GetScene();
        for (int i = 0; i < s.RootCount(); ++i) s.GetRoot(i)->GetComponentsInChildren<Goal>(goals);
        for (Goal* g : goals)
            if (g->isPlayer == ownGoal) T().ball()->Node().SetPosition(g->Node().Position());
        for (int i = 0; i < 5 && !T().GameFinished(); ++i) Tick();
        ASSERT_TRUE(T().GameFinished());
    }
    std::string Save() { return ReadFile(data / "Saves.dat"); }

    ScratchFolder scratch;
    const fs::path& data = scratch.Path();
    std::unique_ptr<GameSession> session;
    const std::string save =
        "{\"PlayerDataPackage\":{\"LastUnlockedLevel\":5,\"KickPowerLevel\":2,\"TotalCoins\":7},"
        "\"SettingsDataPackage\":{\"music\":true,\"fx\":true,\"controlsType\":\"SameWayDragControls\"}}";
};

TEST_F(DailyFlowTest, ADailyWinAtItsOwnProgressLeavesTheSaveFileAsItWasAndCountsTheDay) {
    WriteFile(data / "Saves.dat", save);
    Launch();
    Tick(10);
    ASSERT_EQ(T().LevelId(), 5);
    ASSERT_TRUE(Press("gameView/levelButton"));
    Tick();
    ASSERT_TRUE(Press("levelMapView/daily"));
    Tick(10);
    // The day's level at the daily progress and kick-power level 0, whatever the player's.
    ASSERT_NE(GameController::Instance->Daily(), nullptr);
    EXPECT_EQ(T().LevelId(), 100);
    EXPECT_EQ(PlayerProgress::CurrentLevel(), 100);
    EXPECT_EQ(PlayerProgress::CurrentKickPower(), ConfigsManager::UpgradesConfig()->kickPowerLevels[0].value);

    Score(true);
    ASSERT_TRUE(Press("failView/next"));
    Tick(10);
    Score(false);
    const CompleteWindow& win = *GameController::Instance->resultView;
    EXPECT_TRUE(win.IsShown());
    EXPECT_EQ(win.shareLabel->text, "tablefoot daily 2027-01-05: won on attempt 2, streak 1");
    EXPECT_EQ(win.attemptsLabel->text, "2");
    // No level unlocked, no coins paid, no best kept: the player's own files are untouched.
    EXPECT_EQ(Singleton<Player>::Instance()->LastUnlockedLevel(), 5);
    EXPECT_EQ(Save(), save);
    EXPECT_FALSE(fs::exists(data / "bests.json"));
    const auto record = DailyFile::Parse(ReadFile(data / "daily.json"));
    ASSERT_TRUE(record) << record.Error();
    EXPECT_EQ(record->attempts, 2);
    EXPECT_EQ(record->streak, 1);

    // Back to the player's own level, at the player's own progress.
    ASSERT_TRUE(Press("winView/next"));
    Tick(10);
    EXPECT_EQ(GameController::Instance->Daily(), nullptr);
    EXPECT_EQ(T().LevelId(), 5);
    EXPECT_EQ(PlayerProgress::CurrentLevel(), 5);
    EXPECT_EQ(Save(), save);
}

}  // namespace
