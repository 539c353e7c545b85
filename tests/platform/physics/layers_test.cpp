// Layers by name.
#include "platform/physics/layers.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(LayersTest, NameGivesTheSameLayerEveryTimeAndDistinctNamesDistinctLayers) {
    EXPECT_EQ(Layers::NameToLayer("Default"), Layers::kDefault);
    const int ball = Layers::NameToLayer("ball");
    const int wall = Layers::NameToLayer("wallOpponent");
    EXPECT_GT(ball, 0);
    EXPECT_NE(ball, wall);
    EXPECT_EQ(Layers::NameToLayer(std::string("ball")), ball);
    EXPECT_EQ(Layers::LayerToName(ball), "ball");
    EXPECT_EQ(Layers::LayerToName(wall), "wallOpponent");
    for (const int unnamed : {-1, Layers::kCount, 1000}) EXPECT_EQ(Layers::LayerToName(unnamed), "");
}

}  // namespace
