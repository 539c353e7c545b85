// When the scoring kick's slow motion starts: a ball about to cross the goal line inside the
// mouth, and no other.
#include "match/presentation/looks/goal_moment.h"

#include <gtest/gtest.h>

namespace {

TEST(GoalMomentTest, StartsOnlyJustBeforeABallCrossesTheLineInsideTheMouth) {
    GoalMoment moment;
    moment.goalX = 0.8f;
    moment.mouthHalfWidth = 0.15f;
    moment.lead = 0.2f;
    struct Case {
        platform::Vec3 position, velocity;
        bool scores;
        const char* what;
    };
    const Case cases[] = {
        {{0.6f, 0.25f, 0}, {2, 0, 0}, true, "straight at the mouth, 0.1 s away"},
        {{0.3f, 0.25f, 0}, {2, 0, 0}, false, "still 0.25 s away"},
        {{0.6f, 0.25f, 0.1f}, {2, 0, 0.4f}, true, "across, still inside the post"},
        {{0.6f, 0.25f, 0.1f}, {2, 0, 1.0f}, false, "wide of the post"},
        {{0.6f, 0.25f, 0}, {-2, 0, 0}, false, "rolling back"},
        {{0.6f, 0.25f, 0}, {0, 0, 1}, false, "juggled along a rod"},
        {{0.85f, 0.25f, 0}, {2, 0, 0}, false, "already in"},
    };
    for (const Case& c : cases) EXPECT_EQ(moment.AboutToScore(c.position, c.velocity), c.scores) << c.what;
}

}  // namespace
