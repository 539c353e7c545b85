#include "platform/render/render_scale.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

void Frames(platform::RenderScale& s, int n, double seconds, bool held = false) {
    for (int i = 0; i < n; ++i) s.Update(seconds, held);
}

TEST(RenderScale, StartsWithinThePixelBudget) {
    platform::RenderScale s;
    s.Start(540.0 * 960);
    EXPECT_EQ(s.Value(), 1);
    s.Start(1170.0 * 2532);
    EXPECT_NEAR(1170.0 * 2532 * s.Value() * s.Value(), platform::RenderScale::kPixelBudget, 1);
    s.Start(1e9);
    EXPECT_EQ(s.Value(), platform::RenderScale::kMin);
}

TEST(RenderScale, SlowFramesStepDownToTheFloorAndQuickOnesBackUp) {
    platform::RenderScale s;
    s.Start(100);
    Frames(s, 29, 1.0 / 30);
    EXPECT_EQ(s.Value(), 1) << "judged over whole windows of frames";
    Frames(s, 1, 1.0 / 30);
    EXPECT_LT(s.Value(), 1);
    Frames(s, 3000, 1.0 / 30);
    EXPECT_EQ(s.Value(), platform::RenderScale::kMin);
    Frames(s, 3000, 1.0 / 60);
    EXPECT_EQ(s.Value(), 1);
}

TEST(RenderScale, SteadyFramesAndStallsChangeNothing) {
    platform::RenderScale s;
    s.Start(1170.0 * 2532);
    const double start = s.Value();
    Frames(s, 300, 1.0 / 55);  // between the thresholds
    Frames(s, 300, 2.0);       // a hidden tab, a long stall
    EXPECT_EQ(s.Value(), start);
}

TEST(RenderScale, HoldsWhileAFingerIsDownAndWhenFixedByHand) {
    platform::RenderScale s;
    s.Start(100);
    Frames(s, 20, 1.0 / 30);
    Frames(s, 600, 1.0 / 20, true);  // ten seconds of slow frames under one long press
    EXPECT_EQ(s.Value(), 1);
    Frames(s, 10, 1.0 / 30);
    EXPECT_LT(s.Value(), 1) << "judged again once the finger lifts, on the frames before the press too";

    s.Fix(0.5);
    Frames(s, 300, 1.0 / 20);
    Frames(s, 300, 1.0 / 120);
    EXPECT_EQ(s.Value(), 0.5);
    s.Fix(0.01);
    EXPECT_EQ(s.Value(), platform::RenderScale::kMin);
}

}  // namespace
