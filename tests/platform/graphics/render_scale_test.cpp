#include "platform/graphics/render_scale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

using platform::RenderScale;

/// A frame's length as a function of the scale it is drawn at.
using FrameCost = std::function<double(double scale)>;

/// Runs `n` frames, each costing what `cost` says at the scale then in use. Returns the share
/// of them drawn below full size.
double Frames(RenderScale& s, int n, const FrameCost& cost, bool held = false) {
    int below = 0;
    for (int i = 0; i < n; ++i) {
        if (s.Value() < 1) ++below;
        s.Update(cost(s.Value()), held);
    }
    return static_cast<double>(below) / n;
}

/// A browser that paces frames at one or two vsyncs, whatever the pixels: 51 fps.
double PacedNotByPixels(double) {
    static int i = 0;
    return (++i % 3 == 0) ? 2.0 / 60 : 1.0 / 60;
}

/// A frame whose drawing is most of its cost: `full` seconds at full size, a quarter of it
/// fixed.
FrameCost PixelBound(double full) {
    return [full](double scale) { return full * (0.25 + 0.75 * scale * scale); };
}

TEST(RenderScale, StartsFullSizeWithinThePixelBudgetAndAtThreeQuartersAtLeastAbove) {
    RenderScale s;
    s.Start(540.0 * 960);
    EXPECT_EQ(s.Value(), 1);
    s.Start(1170.0 * 2532);
    EXPECT_NEAR(1170.0 * 2532 * s.Value() * s.Value(), RenderScale::kPixelBudget, 1);
    s.Start(1e9);
    EXPECT_EQ(s.Value(), RenderScale::kDenseStart);
}

TEST(RenderScale, KeepsFullSizeWhenFewerPixelsDoNotShortenTheFrame) {
    const FrameCost cases[] = {
        PacedNotByPixels,                 // the browser's pacing
        [](double) { return 1.0 / 40; },  // the game's own work
    };
    for (const FrameCost& cost : cases) {
        RenderScale s;
        s.Start(540.0 * 960);
        const double below = Frames(s, 60 * 120, cost);
        EXPECT_EQ(s.Value(), 1);
        // Each trial lowers the scale for one window, then holds off longer and longer.
        EXPECT_LT(below, 0.05) << "time drawn blurry for nothing";
    }
}

TEST(RenderScale, ADenseScreenNotBoundByPixelsGoesBackToFullSize) {
    RenderScale s;
    s.Start(1170.0 * 2532);
    ASSERT_LT(s.Value(), 1);
    Frames(s, 60 * 30, [](double) { return 1.0 / 40; });
    EXPECT_EQ(s.Value(), 1);
}

TEST(RenderScale, StepsDownWhilePixelsCostTheTimeAndStopsWhereFramesAreQuick) {
    RenderScale s;
    s.Start(540.0 * 960);
    const FrameCost cost = PixelBound(1.0 / 30);  // 30 fps at full size, 50 fps at ~0.71
    Frames(s, 60 * 60, cost);
    EXPECT_LT(s.Value(), 0.8);
    EXPECT_GT(s.Value(), RenderScale::kMin);
    // Over the last ten seconds: at the rate, and never stuck at the floor.
    double worst = 0;
    for (int i = 0; i < 600; ++i) {
        worst = std::max(worst, cost(s.Value()));
        s.Update(cost(s.Value()));
    }
    EXPECT_LT(worst, 1.0 / 48);
}

TEST(RenderScale, GoesBelowThreeQuartersOnlyWhenThatAloneIsStillTooSlow) {
    RenderScale s;
    s.Start(1e9);                              // starts at three quarters
    Frames(s, 60 * 60, PixelBound(1.0 / 15));  // 0.75 gives 27 fps
    EXPECT_LT(s.Value(), RenderScale::kDenseStart);

    RenderScale quick;
    quick.Start(1e9);
    Frames(quick, 60 * 60, PixelBound(1.0 / 40));  // 0.75 gives 62 fps
    EXPECT_GE(quick.Value(), RenderScale::kDenseStart);
}

TEST(RenderScale, StallsChangeNothing) {
    RenderScale s;
    s.Start(1170.0 * 2532);
    const double start = s.Value();
    Frames(s, 300, [](double) { return 1.0 / 55; });  // between slow and quick
    Frames(s, 300, [](double) { return 2.0; });       // a hidden tab, a long stall
    EXPECT_EQ(s.Value(), start);
}

TEST(RenderScale, JudgesNothingOfTheStartsFramesNorWhileAFingerIsDownAndWhenFixedByHand) {
    RenderScale s;
    s.Start(100);
    const FrameCost slow = PixelBound(1.0 / 20);
    Frames(s, RenderScale::kWarmUp * RenderScale::kWindow, slow);  // a slow start
    EXPECT_EQ(s.Value(), 1);
    Frames(s, 20, slow);
    Frames(s, 600, slow, true);  // ten seconds of slow frames under one long press
    EXPECT_EQ(s.Value(), 1);
    Frames(s, 10, slow);
    EXPECT_LT(s.Value(), 1) << "judged again once the finger lifts, on the frames before the press too";

    s.Fix(0.5);
    Frames(s, 300, slow);
    Frames(s, 300, [](double) { return 1.0 / 120; });
    EXPECT_EQ(s.Value(), 0.5);
    s.Fix(0.01);
    EXPECT_EQ(s.Value(), RenderScale::kMin);
}

}  // namespace
