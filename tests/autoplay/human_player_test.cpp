// The human-like player: where its eye aims, and how its finger's error follows the sensitivity.
#include "autoplay/human_player.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "support/match_fixture.h"
#include "support/test_levels.h"

using autoplay::HumanPlayer;
using autoplay::HumanSkill;

namespace {

struct HumanOnTable {
    explicit HumanOnTable(HumanSkill skill, uint64_t seed = 1)
        : fx(Options(seed)), human(fx.scene, Press(), skill) {
        human.SeedRandom(seed);
    }
    static MatchFixture::Options Options(uint64_t seed) {
        MatchFixture::Options o;
        o.seed = seed;
        return o;
    }
    HumanPlayer::PressButton Press() {
        return [](std::string_view) { return false; };
    }
    void Play(int frames) {
        for (int i = 0; i < frames && human.Kicks() == 0; ++i) {
            human.BeforeTick();
            fx.Tick();
        }
    }
    MatchFixture fx;
    HumanPlayer human;
};

TEST(HumanPlayerTest, TheEyeAimsThroughTheWidestGapPastAStandingKeeper) {
    autoplay::TableView view;
    view.valid = true;
    autoplay::RodView keeper;
    keeper.z = 0.7f;
    keeper.men = {-0.04f, 0.21f, 0.46f};
    view.rods.push_back(keeper);
    autoplay::RodView raised = keeper;
    raised.z = 0.4f;
    raised.lowered = false;
    raised.men = {0.3f};  // right in the way, but the ball passes under it
    view.rods.push_back(raised);
    const platform::Vec2 from(0.3f, 0.1f);
    const float angle = autoplay::SeenAim(view, from, 60);
    const float slope = std::tan(angle * 3.14159265f / 180);
    const float atKeeper = from.x + (keeper.z - from.y) * slope;
    const float atGoal = from.x + (view.goalZ - from.y) * slope;
    // Between the keeper's first two men with room to spare, and inside the mouth.
    EXPECT_GT(atKeeper, -0.04f + 0.055f + 0.02f);
    EXPECT_LT(atKeeper, 0.21f - 0.055f - 0.02f);
    EXPECT_GT(atGoal, view.mouthMinX + view.ballRadius);
    EXPECT_LT(atGoal, view.mouthMaxX - view.ballRadius);
}

TEST(HumanPlayerTest, TheSameSeedPlaysTheSameKickAndTheFingersErrorScalesWithTheSensitivity) {
    std::vector<float> offBy;
    for (float sensitivity : {80.0f, 180.0f, 180.0f}) {
        HumanSkill skill;
        skill.sensitivity = sensitivity;
        HumanOnTable t(skill, 3);
        t.fx.StartLevel(t.fx.AddLevel(test_levels::Open(3, 1)));
        t.Play(600);
        ASSERT_EQ(t.human.Kicks(), 1);
        offBy.push_back(t.human.GivenAngle() - t.human.MeantAngle());
    }
    EXPECT_EQ(offBy[1], offBy[2]) << "a seed replays the same game";
    ASSERT_NE(offBy[0], 0.0f);
    // One finger error in inches, turned into degrees by each sensitivity.
    EXPECT_NEAR(offBy[1] / offBy[0], 180.0f / 80.0f, 1e-3f);
}

}  // namespace
