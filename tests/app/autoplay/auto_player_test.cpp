// The built-in player on the real table, acting only through the pointer and the buttons.
#include "autoplay/auto_player.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/game_session.h"
#include "flow/player.h"
#include "match/table/table.h"
#include "platform/core/scene.h"
#include "support/match_fixture.h"
#include "support/scratch_folder.h"
#include "support/test_levels.h"

using autoplay::AutoPlayer;

namespace {

struct BotOnTable {
    explicit BotOnTable(uint64_t seed = 1) : fx(Options(seed)) {}
    static MatchFixture::Options Options(uint64_t seed) {
        MatchFixture::Options o;
        o.seed = seed;
        return o;
    }
    /// Plays until the level is decided or `frames` run out.
    void Play(int frames) {
        for (int i = 0; i < frames && fx.Count("EvComplete") + fx.Count("EvFailed") == 0; ++i) {
            bot.BeforeTick();
            fx.Tick();
        }
    }
    MatchFixture fx;
    std::vector<std::string> presses;
    AutoPlayer bot{fx.scene, [this](std::string_view path) {
                       presses.emplace_back(path);
                       return false;
                   }};
};

TEST(AutoPlayerTest, ScoresOnAnOpenTableWithOnePressDragAndRelease) {
    BotOnTable t;
    t.fx.StartLevel(t.fx.AddLevel(test_levels::Open(3, 1)));
    t.Play(600);
    EXPECT_EQ(t.fx.Count("EvComplete"), 1);
    EXPECT_EQ(t.fx.Count("EvKick"), 1);
    EXPECT_EQ(t.bot.GetStats().presses, 1);
    // A straight kick from the middle man needs no turn worth the name.
    EXPECT_LT(std::abs(t.bot.LastPlan().angle), 14.0f);
}

TEST(AutoPlayerTest, AimsPastAStandingKeeperThroughTheOpenSideOfTheMouth) {
    // The keeper rod at the +x end of its travel: men at -0.04, 0.21 and 0.46.
    for (uint64_t seed : {1u, 2u, 3u}) {
        BotOnTable t(seed);
        LevelConfig level = test_levels::Open(3, 1);
        level.opponentRods[0].isUp = false;
        level.opponentRods[0].startPosition = 0;
        t.fx.StartLevel(t.fx.AddLevel(level));
        t.Play(900);
        EXPECT_EQ(t.fx.Count("EvComplete"), 1) << "seed " << seed;
        const float angle = t.bot.LastPlan().angle;
        EXPECT_GT(angle, 0) << "toward the lane between the first two men, seed " << seed;
    }
}

TEST(AutoPlayerTest, LearnsTheKickFromWatchingItsOwnBall) {
    BotOnTable t;
    t.fx.StartLevel(t.fx.AddLevel(test_levels::Open(1, 0)));
    t.Play(1200);
    const autoplay::BallModel& m = t.bot.GetBallModel();
    // Kick power 900 at level 0: 3 units per second, leaving seven frames after the release.
    EXPECT_NEAR(m.speed, 3.0f, 0.05f);
    EXPECT_NEAR(m.kickDelay, 7.0 / 60, 1.0 / 60);
}

TEST(AutoPlayerTest, InAWholeGameItGoesOnThroughTheWindowsAndTheSaveFileKeepsUp) {
    ScratchFolder scratch;
    Options options;
    options.headless = true;
    options.autoplay = true;
    options.seed = 4;
    options.dataDir = (scratch / "data").string();
    options.assetsDir = std::string(TABLEFOOT_SOURCE_DIR) + "/assets";
    SessionError error;
    auto session = GameSession::Start(options, error);
    ASSERT_TRUE(session) << error.message;
    while (session->Frames() < 60 * 90) session->Tick();
    const int unlocked = Singleton<Player>::Instance()->LastUnlockedLevel();
    EXPECT_GE(unlocked, 3) << "three levels in a minute and a half";
    // Every won level but perhaps the last has had its "next" pressed.
    EXPECT_GE(session->AutoPlayer()->GetStats().buttons, unlocked - 1);
    const std::string save = ReadFile(scratch / "data" / "Saves.dat");
    EXPECT_NE(save.find("\"LastUnlockedLevel\":" + std::to_string(unlocked)), std::string::npos) << save;
}

}  // namespace
