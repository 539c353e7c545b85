// Lazily found scene singletons.
#include "foundation/singleton/singleton.h"

#include <gtest/gtest.h>

namespace {

class Keeper : public Singleton<Keeper> {};

TEST(SingletonTest, CachesWhatItFindsAndSearchesAgainAfterDestroy) {
    platform::Scene scene;
    EXPECT_EQ(Keeper::Instance(), nullptr);
    auto* first = scene.CreateNode("first").AddComponent<Keeper>();
    EXPECT_EQ(Keeper::Instance(), first);
    EXPECT_TRUE(Keeper::ObjectExists());
    auto* second = scene.CreateNode("second").AddComponent<Keeper>();
    EXPECT_EQ(Keeper::Instance(), first);  // the first found stays cached
    scene.Destroy(&first->Node());
    // False although the second keeper is alive: this looks only at the cached object. It has to
    // be asked before Instance(), which would search again and cache the second one.
    EXPECT_FALSE(Keeper::ObjectExists());
    EXPECT_EQ(Keeper::Instance(), second);
    scene.Destroy(&second->Node());
    EXPECT_EQ(Keeper::Instance(), nullptr);
}

TEST(SingletonTest, NoVerboseFindsWithoutCaching) {
    platform::Scene scene;
    auto* k = scene.CreateNode("k").AddComponent<Keeper>();
    EXPECT_EQ(Keeper::InstanceNoVerbose(), k);
    // InstanceNoVerbose has just found k, yet nothing is cached. The next call to Instance() does
    // the caching, so swapping these checks would make this one fail.
    EXPECT_FALSE(Keeper::ObjectExists());
    EXPECT_EQ(Keeper::Instance(), k);
    EXPECT_TRUE(Keeper::ObjectExists());
}

}  // namespace
