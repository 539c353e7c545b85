// Coins: collected once by the ball with the full effect, tried by hand without being counted,
// spinning out of phase by height.
#include "match/table/coin.h"

#include <gtest/gtest.h>

#include "match/table/ball.h"
#include "match/table/table.h"
#include "platform/graphics/particle_system.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "scene/match_templates.h"
#include "support/match_fixture.h"

namespace {

Coin* PlaceCoin(MatchFixture& fx, platform::Vec3 at) {
    // Placed before its creation callback, as a layout places its coins.
    platform::SceneNode* container = fx.table().additionalObjects;
    // The instantiation takes a world position, so the point, given in the container's axes, is
    // transformed first.
    platform::SceneNode& node = fx.scene.Instantiate(
        *fx.scene.Templates().Find(scene::names::kCoin), container, container->TransformPoint(at));
    return node.GetComponent<Coin>();
}

/// A lone ball on the floor at table x, z.
Ball* BallAt(MatchFixture& fx, float x, float z) {
    platform::SceneNode& spot = fx.scene.CreateNode("spot", &fx.table().Node());
    spot.SetLocalPosition(platform::Vec3(x, 0.3f, z));
    fx.table().CreateBall(&spot);
    return fx.ball();
}

TEST(CoinTest, TheBallCollectsACoinOnceWithAShrinkAndABurst) {
    MatchFixture fx;
    Coin* coin = PlaceCoin(fx, platform::Vec3(0, 0.25f, 0.2f));
    Ball* ball = BallAt(fx, 0, 0);
    fx.Tick(5);
    ball->OnKick(0, 300);  // through the coin, on toward the goal
    // Stops on the frame of the touch, so the checks below see the coin in mid-effect: collider
    // and shadow are off at once, while the node stays active until the shrink ends.
    ASSERT_TRUE(fx.TickUntil([&] { return fx.Count("CoinTouch") == 1; }, 60));
    EXPECT_FALSE(coin->Node().GetComponent<platform::Collider>()->Enabled());
    EXPECT_FALSE(coin->shadow->ActiveSelf());
    EXPECT_EQ(coin->particle->PlayCount(), 1);
    EXPECT_TRUE(coin->Node().ActiveSelf()) << "still shrinking";

    // Back through it, twice.
    for (int pass = 0; pass < 2; ++pass) {
        // Each pass puts the ball 0.1 short of the coin's spot, at z 0.1 against 0.2, and kicks it
        // up the table again. The disabled collider must keep the count at one, and the 40 frames
        // let the shrink finish.
        ball->rigidbody->SetVelocity(platform::Vec3(0));
        ball->Node().SetLocalPosition(platform::Vec3(0, 0.25f, 0.1f));
        ball->OnKick(0, 150);
        fx.Tick(20);
    }
    EXPECT_EQ(fx.Count("CoinTouch"), 1);
    EXPECT_FALSE(coin->Node().ActiveSelf()) << "gone once the shrink ended";
    EXPECT_EQ(coin->model->LocalScale(), platform::Vec3(0));
}

TEST(CoinTest, OnlyABodyOnTheBallLayerCollects) {
    MatchFixture fx;
    Coin* coin = PlaceCoin(fx, platform::Vec3(0, 0.25f, 0.2f));
    fx.Tick(5);
    platform::SceneNode& stone = fx.scene.CreateNode("stone", &fx.table().Node());
    stone.AddComponent<platform::SphereCollider>(0.015f);
    stone.AddComponent<platform::Rigidbody>();
    // Centred on the coin, so the two surely overlap; what must keep the stone from collecting is
    // its layer, which is left at the default.
    stone.SetPosition(coin->Node().Position());
    fx.Tick(5);
    EXPECT_EQ(fx.Count("CoinTouch"), 0);
    EXPECT_EQ(coin->particle->PlayCount(), 0);
    EXPECT_TRUE(coin->Node().GetComponent<platform::Collider>()->Enabled()) << "still there for the ball";
}

TEST(CoinTest, TryingTheEffectByHandIsNotCounted) {
    MatchFixture fx;
    Coin* coin = PlaceCoin(fx, platform::Vec3(0.2f, 0.25f, 0.2f));
    fx.Tick(5);
    // Local x is the model's upward axis, so a change in it between frames is the bobbing.
    const float earlier = coin->model->LocalPosition().x;
    fx.Tick(5);
    EXPECT_NE(coin->model->LocalPosition().x, earlier) << "it was bobbing";
    // A flag that the next frame consumes: it starts the burst and the shrink and is cleared, and
    // no CoinTouch is fired.
    coin->bam = true;
    fx.Tick();
    EXPECT_FALSE(coin->bam);
    const float stopped = coin->model->LocalPosition().x;
    fx.Tick(5);
    EXPECT_EQ(coin->model->LocalPosition().x, stopped) << "the idle tweens stopped before the shrink";
    EXPECT_EQ(coin->particle->PlayCount(), 1);
    fx.Tick(20);
    EXPECT_FALSE(coin->Node().ActiveSelf());
    EXPECT_EQ(fx.Count("CoinTouch"), 0);
}

TEST(CoinTest, CoinsAUnitApartInHeightSpin10DegreesApart) {
    MatchFixture fx;
    Coin* low = PlaceCoin(fx, platform::Vec3(-0.2f, 0, 0));
    Coin* high = PlaceCoin(fx, platform::Vec3(0.2f, 1, 0));
    fx.Tick(3);
    const platform::Quat a = low->model->LocalRotation();
    const platform::Quat b = high->model->LocalRotation();
    // The turn from the low coin to the high one. Both have spun for the same three frames, so the
    // shared spin cancels and just the offset by height remains: 1 unit x 10 degrees.
    const float apart = glm::degrees(glm::angle(glm::inverse(a) * b));
    EXPECT_NEAR(apart, 10, 0.05f);
    const platform::Vec3 axis = glm::axis(glm::inverse(a) * b);
    // The sign is dropped because the axis may come out either way round, depending on which of
    // the two coins leads.
    EXPECT_NEAR(std::fabs(axis.x), 1, 1e-3f) << "about the model's local x, which points up";
    EXPECT_NEAR(low->model->Parent()->TransformDirection(platform::Vec3(1, 0, 0)).y, 1, 1e-5f);
}

}  // namespace
