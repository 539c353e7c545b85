/*
 * Checks rounding an int up to a multiple, comparing a value with the empty value of its type, and
 * disposing of a subscription that may be absent. The cases concentrate on the edges: negative
 * numbers, float precision, destroyed scene objects and null pointers.
 */
#include "foundation/utils/core_ext.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/core/scene.h"

// Up means towards positive infinity, so -7 goes to -5 and not to -10. For 11 and 5 the quotient
// 2.2 becomes 3, and 3 * 5 is 15.
TEST(RoundTo, RoundsUpToTheNextMultiple) {
    struct Case {
        int number, roundTo, expected;
    };
    const Case cases[] = {
        {10, 5, 10},
        {11, 5, 15},
        {7, 5, 10},
        {-7, 5, -5},
        {-10, 5, -10},
        {0, 5, 0},
        {1, 1, 1},
        {99, 100, 100},
        {16777217, 1, 16777216},  // the quotient is a float: 2^24 + 1 is not representable
    };
    for (const Case& c : cases)
        EXPECT_EQ(CoreExt::RoundTo(c.number, c.roundTo), c.expected) << c.number << " to " << c.roundTo;
}

TEST(IsTNull, ComparesWithTheEmptyValue) {
    EXPECT_TRUE(CoreExt::IsTNull(0));
    EXPECT_FALSE(CoreExt::IsTNull(-1));
    EXPECT_TRUE(CoreExt::IsTNull(0.0f));
    EXPECT_TRUE(CoreExt::IsTNull(std::string()));
    EXPECT_FALSE(CoreExt::IsTNull(std::string(" ")));
    EXPECT_TRUE(CoreExt::IsTNull(platform::Vec3(0, 0, 0)));
    EXPECT_FALSE(CoreExt::IsTNull(platform::Vec3(0, 0, 1)));
    const int* nothing = nullptr;
    EXPECT_TRUE(CoreExt::IsTNull(nothing));
}

// The reference is never cleared by hand; destroying the node is enough to make it compare as
// empty.
TEST(IsTNull, ADestroyedObjectReadsAsAbsent) {
    platform::Scene scene;
    platform::SceneNode& node = scene.CreateNode("n");
    const platform::Ref<platform::SceneNode> ref(&node);
    EXPECT_FALSE(CoreExt::IsTNull(ref));
    scene.Destroy(&node);
    EXPECT_TRUE(CoreExt::IsTNull(ref));
}

TEST(SilentKill, DisposesWhenThereIsASubscription) {
    platform::Subject<int> subject;
    int calls = 0;
    platform::Subscription sub = subject.Subscribe([&](const int&) { ++calls; });
    CoreExt::SilentKill(nullptr);
    CoreExt::SilentKill(&sub);
    subject.Fire(1);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(sub.IsConnected());

    // A subscription that was never connected can be passed by reference or by pointer, and stays
    // unconnected.
    platform::Subscription empty;
    CoreExt::SilentKill(empty);
    CoreExt::SilentKill(&empty);
    EXPECT_FALSE(empty.IsConnected());
}
