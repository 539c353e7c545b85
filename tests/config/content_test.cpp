// The authored content of assets/: the properties play depends on that no load rule covers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "config/asset_loader.h"
#include "config/asset_test_support.h"
#include "config/levels_config.h"

namespace {

class ContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        const AssetLoadResult result = LoadAssets(asset_test::RealAssets(), registry);
        // A fatal failure in SetUp keeps the test body from running, so tests can use store and
        // levels without checking them for null.
        ASSERT_TRUE(result) << result.error;
        store = result.store;
        levels = store->allConfigs->levelsConfig.get();
    }

    // A rod counts as moving exactly when it has a pattern, and a null pattern means it stays
    // still.
    static int MovingRods(const std::vector<RodBehaviourConfiguration>& rods) {
        return static_cast<int>(
            std::count_if(rods.begin(), rods.end(), [](const auto& b) { return b.pattern != nullptr; }));
    }

    // Declared before the store and therefore destroyed after it, because records in the store
    // point at templates held here.
    platform::TemplateRegistry registry = asset_test::StandInTemplates();
    std::shared_ptr<AssetStore> store;
    // Not owned: it points into the store and is valid only as long as the store is.
    LevelsConfig* levels = nullptr;
};

TEST_F(ContentTest, TheBallRestsOnTheFloorAndPassesBetweenEveryTwoMen) {
    const TableConfiguration& table = *store->table;
    const float radius = store->scene.ball.radius;
    EXPECT_FLOAT_EQ(table.width, 1);
    EXPECT_FLOAT_EQ(table.length, 1.6f);
    EXPECT_NEAR(table.floorHeight, table.height - 0.05f - radius, 1e-6f);
    for (const auto* side : {&table.rodsConfigs, &table.opponentRodsConfigs})
        for (const RodConfiguration& rod : *side) {
            // One man has no neighbour to leave a gap to, and the division below would be by zero.
            if (rod.menAmount < 2) continue;
            // The men span the rod's share of the table width with one gap fewer than there are
            // men. On a table of width 1, three men on a rod of width 0.5 would stand 0.5 / 2 =
            // 0.25 apart.
            const float spacing = table.width * rod.width / static_cast<float>(rod.menAmount - 1);
            // The free gap is the spacing less one man's trigger width, and the whole ball
            // diameter has to fit through it.
            EXPECT_GT(spacing - store->scene.man.triggerSize.x, 2 * radius)
                << rod.menAmount << " x " << rod.width;
        }
}

TEST_F(ContentTest, PatternsLoopWithoutAJumpAndStayInTheTravel) {
    EXPECT_GE(store->patterns.size(), 6u);
    for (const auto& [name, pattern] : store->patterns) {
        SCOPED_TRACE(name);
        // A cycle that ends where it began can repeat without the rod jumping.
        EXPECT_NEAR(pattern->curve.Evaluate(0), pattern->curve.Evaluate(1), 1e-6f);
        // Samples 101 points, both ends included, and allows the curve to leave the 0 to 1 travel
        // by at most 0.01.
        for (int i = 0; i <= 100; ++i) {
            const float c = pattern->curve.Evaluate(static_cast<float>(i) / 100);
            EXPECT_GE(c, -0.01f);
            EXPECT_LE(c, 1.01f);
        }
    }
    // The generator draws from a selection of them (fast ones, for levels beyond the list).
    ASSERT_FALSE(levels->patterns.empty());
    for (const auto& drawn : levels->patterns)
        EXPECT_TRUE(std::any_of(store->patterns.begin(), store->patterns.end(), [&](const auto& named) {
            // Compares shared pointers, so a pool entry must be one of the named pattern objects
            // and not an equal copy.
            return named.second == drawn;
        }));
}

TEST_F(ContentTest, LevelsRampFromStillRaisedOpponentsToFastMovingRodsOneIdeaAtATime) {
    ASSERT_GE(levels->levels.size(), 12u);
    EXPECT_GE(store->coinLayouts.size(), 6u);

    const LevelConfig& first = *levels->levels.front();
    for (const auto& b : first.opponentRods) {
        EXPECT_TRUE(b.isUp);
        EXPECT_EQ(b.pattern, nullptr);
    }
    // A straight kick from the first level's start man meets no lowered rod ahead of it.
    EXPECT_EQ(first.startRod, 3);

    auto lowered = [](const RodBehaviourConfiguration& b) { return b.pattern || !b.isUp; };
    auto fast = [](const RodBehaviourConfiguration& b) {
        return b.pattern && b.pattern->durationPerLength <= 3.5f;
    };
    auto count = [](const LevelConfig& level, auto&& test) {
        return static_cast<int>(std::count_if(level.opponentRods.begin(), level.opponentRods.end(), test));
    };
    // Where each idea first comes: a still man to aim past, a moving rod, a fast one.
    int firstStill = -1, firstMoving = -1, firstFast = -1;
    int previousMax = 0;
    for (int i = 0; i < static_cast<int>(levels->levels.size()); ++i) {
        const LevelConfig& level = *levels->levels[static_cast<size_t>(i)];
        const int moving = MovingRods(level.opponentRods);
        if (firstStill < 0 && count(level, lowered) > 0) firstStill = i;
        if (firstMoving < 0 && moving > 0) firstMoving = i;
        if (firstFast < 0 && count(level, fast) > 0) firstFast = i;
        EXPECT_GE(moving + 1, previousMax) << level.name << " drops back by more than one moving rod";
        previousMax = std::max(previousMax, moving);
    }
    ASSERT_GE(firstStill, 0);
    ASSERT_GT(firstMoving, firstStill);
    ASSERT_GT(firstFast, firstMoving);
    // Each new idea comes alone: its level holds that one rod and raises every other, and has a
    // hint of its own.
    for (const int i : {firstStill, firstMoving, firstFast}) {
        const LevelConfig& level = *levels->levels[static_cast<size_t>(i)];
        EXPECT_EQ(count(level, lowered), 1) << level.name;
        EXPECT_TRUE(level.hint.shown) << level.name;
        EXPECT_FALSE(level.hint.text.empty()) << level.name;
    }
    EXPECT_TRUE(levels->levels[static_cast<size_t>(firstStill)]->hint.ghost);
    // The last level still asks for the fastest rods.
    EXPECT_GE(count(*levels->levels.back(), fast), 1);
}

TEST_F(ContentTest, OnlyTheFirstLevelsShowTheGestureAndEveryHintFitsItsCard) {
    for (size_t i = 0; i < levels->levels.size(); ++i) {
        const LevelHint& hint = levels->levels[i]->hint;
        if (i < 3) {
            EXPECT_TRUE(hint.shown && hint.text.empty()) << "level " << i + 1 << " shows the gesture";
        }
        if (hint.ghost) {
            EXPECT_LE(std::fabs(hint.ghostAim), 60.0f);
        }
    }
    EXPECT_FALSE(levels->baseLevel->hint.shown) << "generated levels show no hint";
}

TEST_F(ContentTest, TheBaseLevelIsAHardLevelAsAuthored) {
    const LevelConfig& base = *levels->baseLevel;
    // Nothing has been generated at this point, so the patterns must come from the authored file.
    EXPECT_EQ(MovingRods(base.opponentRods), static_cast<int>(base.opponentRods.size()));
    EXPECT_NE(base.additionsObjects, nullptr);
}

TEST_F(ContentTest, AnimationsCrossTheirCallbackAngles) {
    const RodAnimationConfiguration& anim = *store->rodAnimation;
    // Returns the first of 1001 sample times at which the curve exceeds the value. If none does,
    // it gives 2, which lies beyond the curve's time range and so fails every upper bound below.
    // Angles are passed as shares of 90 degrees: 5 degrees is about 0.056, and 15 degrees short of
    // the full turn is 75 / 90, about 0.833.
    auto firstTimeAbove = [](const platform::Curve& curve, float value) {
        for (int i = 0; i <= 1000; ++i)
            if (curve.Evaluate(static_cast<float>(i) / 1000) > value) return static_cast<float>(i) / 1000;
        return 2.0f;
    };
    // Reception: the turn passes 5 degrees within its first half.
    EXPECT_LT(firstTimeAbove(anim.receptionAngleCurve, 5.0f / 90), 0.5f);
    // Kick: the swing goes below 15 degrees before its end, so the strike is not left to completion.
    EXPECT_LT(firstTimeAbove(anim.kickCurve, 75.0f / 90), 0.95f);
    // The pass stroke returns the men to where it began.
    EXPECT_NEAR(anim.passXCurve.Evaluate(1), anim.passXCurve.Evaluate(0), 1e-6f);
}

TEST_F(ContentTest, AKickCrossesTheTableInAboutHalfASecondAndFasterLater) {
    const float power = store->allConfigs->upgradesConfig->kickPowerLevels.at(0).value;
    const float step = 1.0f / 240;  // one push acts over one physics step
    // Force times the step over the mass gives the speed after one push, with the level entering
    // only through the ball speed factor.
    auto speed = [&](float level) {
        return power * levels->ballSpeedFactor->GetValue(level) * 0.8f * step / store->scene.ball.mass;
    };
    // Takes the speed as constant over the length. For a length of 1.6 the bounds below allow
    // speeds from about 2.46 to 4.
    const float crossing = store->table->length / speed(0);
    EXPECT_GT(crossing, 0.4f);
    EXPECT_LT(crossing, 0.65f);
    EXPECT_GT(speed(20), speed(0));
    EXPECT_GT(speed(60), speed(20));
    // Level 10000 is the end of the range over which the loader checks speed factors. Even there a
    // kick must stay below the ball's speed limit.
    EXPECT_LT(speed(10000), store->scene.ball.maxSpeed);
}

TEST_F(ContentTest, FirstLaunchRecords) {
    const SceneValues& s = store->scene;
    EXPECT_EQ(s.player.LastUnlockedLevel, 0);
    EXPECT_EQ(s.player.KickPowerLevel, 0);
    EXPECT_EQ(s.player.TotalCoins, 0);
    EXPECT_TRUE(s.settings.music);
    EXPECT_TRUE(s.settings.fx);
    EXPECT_EQ(s.settings.controlsType, "SameWayDragControls");
    EXPECT_EQ(s.save.SavePath, "Saves.dat");
}

}  // namespace
