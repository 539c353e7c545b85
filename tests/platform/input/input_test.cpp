// The frame's pointer state: a resting pointer stays on its spot when the screen's pixel size
// changes under it (a render scale, a resize).
#include "platform/input/input.h"

#include <gtest/gtest.h>

namespace {

TEST(InputTest, ARestingPointerFollowsAChangeOfTheScreensPixels) {
    platform::Input input;
    input.screen = platform::Screen{1000, 2000, 300};
    input.QueuePointer(platform::PointerAction::Down, platform::Vec2(400, 1500));
    input.Latch();

    input.screen = platform::Screen{400, 800, 120};  // the same screen at 0.4 of the pixels
    input.Latch();
    EXPECT_FLOAT_EQ(input.MousePosition().x, 160);
    EXPECT_FLOAT_EQ(input.MousePosition().y, 600);
    EXPECT_TRUE(input.GetMouseButton());

    // Events that came after the change are in the new pixels already.
    input.screen = platform::Screen{1000, 2000, 300};
    input.QueuePointer(platform::PointerAction::Move, platform::Vec2(410, 1500));
    input.Latch();
    EXPECT_FLOAT_EQ(input.MousePosition().x, 410);

    // A minimised window has no size to scale by: the position waits for one.
    input.screen = platform::Screen{1000, 0, 300};
    input.Latch();
    EXPECT_FLOAT_EQ(input.MousePosition().y, 1500);
    input.screen = platform::Screen{500, 1000, 150};
    input.Latch();
    EXPECT_FLOAT_EQ(input.MousePosition().x, 205);
    EXPECT_FLOAT_EQ(input.MousePosition().y, 750);
}

}  // namespace
