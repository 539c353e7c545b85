// The level's hint from its data: level 4's words and ghost arrow, level 1's gesture and no arrow.
#include "match/presentation/looks/ghost_aim.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/game_session.h"
#include "match/presentation/looks/tutor_hint.h"
#include "platform/core/scene.h"
#include "platform/storage/storage.h"
#include "platform/ui/ui_label.h"
#include "support/scratch_folder.h"

namespace {

// Starts a game straight at a given level and hands it to the test, which lets it run, then reads
// the hint card and the ghost arrow from the scene. Levels count from 0, so 3 is level 4 and 0 is
// level 1. Each level gets its own data folder, so neither run sees the other's saved state.
std::unique_ptr<GameSession> StartAt(int level, const ScratchFolder& scratch) {
    Options o;
    o.headless = true;
    o.level = level;
    o.dataDir = (scratch.Path() / ("data" + std::to_string(level))).string();
    o.assetsDir = TABLEFOOT_SOURCE_DIR "/assets";
    SessionError error;
    auto session = GameSession::Start(o, error);
    EXPECT_TRUE(session) << error.message;
    return session;
}

TEST(GhostAimTest, LevelFourSaysItsWordsAndDrawsTheArrowUntilTheHintIsPutAway) {
    const struct {
        int level;
        const char* says;
        bool arrow;
    } cases[] = {{3, "Aim past the keeper", true}, {0, "Press and hold", false}};
    ScratchFolder scratch;
    for (const auto& c : cases) {
        auto session = StartAt(c.level, scratch);
        ASSERT_TRUE(session);
        for (int i = 0; i < 120; ++i) session->Tick();
        platform::Scene& scene = session->GetScene();
        const TutorHint* hint = scene.First<TutorHint>();
        const GhostAim* ghost = scene.First<GhostAim>();
        ASSERT_TRUE(hint && ghost);
        // The card has to be up before its words and arrow mean anything; otherwise a missing
        // arrow on level 1 could pass merely because no hint was due.
        ASSERT_TRUE(hint->Wanted()) << "the start rod holds the ball";
        EXPECT_NE(hint->text->text.find(c.says), std::string::npos) << hint->text->text;
        EXPECT_EQ(ghost->Shown(), c.arrow) << "level " << c.level + 1;
        // Without an arrow there is nothing to see vanish, so closing the card is tried on level 4
        // alone.
        if (!c.arrow) continue;
        ASSERT_TRUE(session->PressButton("tutor/close"));
        session->Tick();
        EXPECT_FALSE(ghost->Shown()) << "the arrow goes with the card";
    }
}

}  // namespace
