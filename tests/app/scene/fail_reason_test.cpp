// What the fail window says, through the real game: each way a level is lost, as the game
// announces it, gives its own text after the beat, and the reset control takes no press
// meanwhile.
#include "flow/windows/fail_reason.h"

#include <gtest/gtest.h>

#include "app/game_session.h"
#include "match/presentation/touch_controller.h"
#include "match/rods/rod.h"
#include "match/table/ball.h"
#include "match/table/goal.h"
#include "match/table/man.h"
#include "match/table/table.h"
#include "platform/core/scene.h"
#include "platform/storage/storage.h"
#include "platform/ui/ui_label.h"
#include "support/scratch_folder.h"

namespace {

class FailReasonTest : public ::testing::Test {
public:
    void SetUp() override {
        Options o;
        o.headless = true;
        o.dataDir = (scratch.Path() / "data").string();
        o.assetsDir = TABLEFOOT_SOURCE_DIR "/assets";
        SessionError error;
        session = GameSession::Start(o, error);
        ASSERT_TRUE(session) << error.message;
        Tick(90);  // the start rod holds the ball
        reason = session->GetScene().First<FailReason>();
        ASSERT_NE(reason, nullptr);
    }
    void TearDown() override { session.reset(); }
    void Tick(int n = 1) {
        for (int i = 0; i < n; ++i) session->Tick();
    }
    /// The ball leaves the rod, as after a kick.
    void KickLoose() {
        TouchController::EvKick.Fire(0);
        Tick(20);
    }

    ScratchFolder scratch;
    std::unique_ptr<GameSession> session;
    FailReason* reason = nullptr;
};

TEST_F(FailReasonTest, EachWayOfLosingHasItsOwnTextAfterTheBeat) {
    struct Case {
        const char* title;
        void (*lose)(FailReasonTest&);
    };
    const Case cases[] = {
        {"Blocked!",
         [](FailReasonTest& t) {
             t.KickLoose();
             Man::EvBallTouch.Fire(Table::Instance->OpponentRods().at(0)->men.at(0));
         }},
        {"Off the wall!", [](FailReasonTest&) { Ball::EvEnemyWall.Fire(); }},
        {"Own goal!", [](FailReasonTest&) { Goal::EvGoal.Fire(true); }},
    };
    for (const Case& c : cases) {
        c.lose(*this);
        Tick(2);
        ASSERT_TRUE(reason->window->ActiveInHierarchy()) << c.title << ": the fail window is up";
        EXPECT_TRUE(reason->InBeat()) << c.title;
        EXPECT_FALSE(session->PressButton("ui/reset")) << c.title << ": the reset control is inactive";
        Tick(60);
        EXPECT_FALSE(reason->InBeat()) << c.title;
        EXPECT_EQ(reason->title->text, c.title);
        ASSERT_TRUE(session->PressButton("failView/next"));
        Tick(90);
        EXPECT_TRUE(session->PressButton("ui/reset")) << c.title << ": and live again after it";
        Tick(90);
    }
}

TEST_F(FailReasonTest, AnOpponentTouchThatEndedNothingIsForgottenOnceARodHoldsTheBall) {
    KickLoose();
    // Touched while the level goes on (an opponent rod raised, say), then caught again.
    reason->Note(FailReason::Cause::OpponentMan, Table::Instance->OpponentRods().at(0)->men.at(0));
    Table::EvRodActive.Fire(Table::Instance->PlayerRods().at(3));
    Ball::EvEnemyWall.Fire();
    Tick(70);
    EXPECT_EQ(reason->title->text, "Off the wall!");
    ASSERT_TRUE(session->PressButton("failView/next"));
    Tick(90);
    reason->Note(FailReason::Cause::OpponentMan);
    Table::EvRodActive.Fire(Table::Instance->PlayerRods().at(3));
    Table::EvFailed.Fire(0);
    Tick(70);
    EXPECT_EQ(reason->title->text, "So close!") << "no cause known";
}

}  // namespace
