// How a frame's draws are grouped into instanced batches: free order groups by key, blended
// order keeps every overlapping pair as it was.
#include "platform/render/draw_batches.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using platform::render::BatchItem;
using platform::render::BatchPlan;
using platform::render::ScreenBox;

/// A box one unit wide starting at x (items far apart never overlap).
BatchItem At(uint64_t key, float x) {
    return {key, ScreenBox{x, 0, x + 1, 1}};
}

/// "key:item item|key:item" for the batches in draw order.
std::string Layout(const BatchPlan& plan) {
    std::string out;
    for (const auto& b : plan.Batches()) {
        if (!out.empty()) out += "|";
        out += std::to_string(b.key) + ":";
        for (int i = 0; i < b.count; ++i)
            out += (i ? " " : "") + std::to_string(plan.Order()[static_cast<size_t>(b.first + i)]);
    }
    return out;
}

TEST(DrawBatchesTest, FreeOrderTakesOneBatchPerKeyInOrderOfFirstUse) {
    BatchPlan plan;
    plan.GroupFree({At(7, 0), At(3, 0), At(7, 0), At(9, 0), At(3, 0), At(7, 0)});
    EXPECT_EQ(Layout(plan), "7:0 2 5|3:1 4|9:3");
    plan.GroupFree({});
    EXPECT_EQ(Layout(plan), "");
}

TEST(DrawBatchesTest, BlendedOrderJoinsABatchOnlyWhenNothingOverlappingSwapsPlaces) {
    struct Case {
        const char* name;
        std::vector<BatchItem> items;
        const char* layout;
    };
    const Case cases[] = {
        {"apart: one batch per key", {At(1, 0), At(2, 5), At(1, 10), At(2, 15)}, "1:0 2|2:1 3"},
        // Item 2 would be drawn before item 1, which it covers.
        {"a different mesh between two that overlap it", {At(1, 0), At(2, 0.5f), At(1, 0.9f)}, "1:0|2:1|1:2"},
        // Overlaps within one key keep their order inside the batch.
        {"one key overlapping itself", {At(1, 0), At(1, 0.5f), At(1, 0.7f)}, "1:0 1 2"},
        // Item 1 covers item 0, but both stay where they were: only swapped pairs count.
        {"overlaps between items that keep their order do not count",
         {At(1, 0), At(2, 0.5f), At(1, 10)},
         "1:0 2|2:1"},
        {"joins the latest batch of its key",
         {At(1, 0), At(2, 0.5f), At(1, 0.9f), At(1, 20)},
         "1:0|2:1|1:2 3"},
        {"a box behind the eye overlaps everything",
         {At(1, 0), BatchItem{2, ScreenBox{}}, At(1, 50)},
         "1:0|2:1|1:2"},
    };
    BatchPlan plan;
    for (const Case& c : cases) {
        plan.GroupOrdered(c.items);
        EXPECT_EQ(Layout(plan), c.layout) << c.name;
    }
}

TEST(DrawBatchesTest, ABoxReachingBehindTheEyeCoversTheScreen) {
    const platform::Mat4 identity(1);  // clip w is 1 everywhere: the plain box
    const ScreenBox box = ScreenBox::OfBox(identity, {0.1f, 0.2f, 0}, {0.3f, 0.4f, 0.1f});
    EXPECT_NEAR(box.minX, 0.1f, 1e-6f);
    EXPECT_NEAR(box.maxY, 0.4f, 1e-6f);
    platform::Mat4 perspective(1);
    perspective[2][3] = 1;  // w = z
    perspective[3][3] = 0;
    const ScreenBox behind = ScreenBox::OfBox(perspective, {-0.1f, -0.1f, -0.05f}, {0.1f, 0.1f, 0.15f});
    EXPECT_TRUE(behind.Overlaps(ScreenBox{1e20f, 1e20f, 1e21f, 1e21f}));
}

}  // namespace
