// Layers by name.
#include "platform/physics/layers.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Layer numbers go by name: one name gives one number, whether passed as a literal or a string,
// and different names differ. LayerToName turns a number back into its name, or into an empty
// string outside the valid range.
TEST(LayersTest, NameGivesTheSameLayerEveryTimeAndDistinctNamesDistinctLayers) {
    EXPECT_EQ(platform::Layers::NameToLayer("Default"), platform::Layers::kDefault);
    const int ball = platform::Layers::NameToLayer("ball");
    const int wall = platform::Layers::NameToLayer("wallOpponent");
    EXPECT_GT(ball, 0);
    EXPECT_NE(ball, wall);
    EXPECT_EQ(platform::Layers::NameToLayer(std::string("ball")), ball);
    EXPECT_EQ(platform::Layers::LayerToName(ball), "ball");
    EXPECT_EQ(platform::Layers::LayerToName(wall), "wallOpponent");
    for (const int unnamed : {-1, platform::Layers::kCount, 1000})
        EXPECT_EQ(platform::Layers::LayerToName(unnamed), "");
}

}  // namespace
