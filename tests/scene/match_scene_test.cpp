// The assembled match: the table's quarter turn and static world, what each template carries,
// and the camera set-ups as the assets author them.
#include <gtest/gtest.h>

#include "match/presentation/camera_controller.h"
#include "match/presentation/touch_visualizer.h"
#include "match/presentation/touch_visualizer_deformer.h"
#include "match/rods/rod.h"
#include "match/table/ball.h"
#include "match/table/coin.h"
#include "match/table/collide_listener.h"
#include "match/table/goal.h"
#include "match/table/man.h"
#include "match/table/table.h"
#include "platform/camera/camera.h"
#include "platform/camera/camera_brain.h"
#include "platform/camera/virtual_camera.h"
#include "platform/graphics/animator.h"
#include "platform/graphics/mesh_renderer.h"
#include "platform/graphics/particle_system.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/layers.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "support/match_fixture.h"

namespace {

/// World-space bounds of a box collider on an unturned-or-quarter-turned node.
struct Bounds {
    // World-space corners. On each axis min is at most max once WorldBox has folded in the eight
    // corners, so max minus min is a thickness.
    platform::Vec3 min, max;
};
// The node must carry a BoxCollider, since the result of the lookup is used unchecked. The result
// is the box itself only while its edges stay parallel to the world axes; at another angle it
// would be the larger box around it, and the face positions checked below would be off.
Bounds WorldBox(const platform::SceneNode& node) {
    const auto* box = node.GetComponent<platform::BoxCollider>();
    // Starts inside out, so the first corner replaces both ends on every axis.
    Bounds b{platform::Vec3(1e9f), platform::Vec3(-1e9f)};
    // The three low bits of i pick the sign on x, y and z: i = 5 is binary 101, which gives +x,
    // -y, +z. Counting 0 to 7 visits each corner once.
    for (int i = 0; i < 8; ++i) {
        const platform::Vec3 corner =
            box->center + box->size * 0.5f * platform::Vec3(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1);
        const platform::Vec3 w = node.TransformPoint(corner);
        // The fold comes after the transform because a turn can swap which local corner is lowest
        // on a world axis: here table +x becomes world -z.
        b.min = glm::min(b.min, w);
        b.max = glm::max(b.max, w);
    }
    return b;
}

// The turn is checked first because the later checks rest on it: lengths along the table are read
// on world x and widths on world z.
TEST(MatchSceneTest, TheTableIsAQuarterTurnWithThickWallsAndGoalsBehindTheMouths) {
    MatchFixture fx;
    const platform::SceneNode& table = fx.table().Node();
    // Despite its name, this is the direction of the table's length, not the vertical.
    const platform::Vec3 up = table.TransformDirection(platform::Vec3(0, 0, 1));
    const platform::Vec3 across = table.TransformDirection(platform::Vec3(1, 0, 0));
    EXPECT_NEAR(up.x, 1, 1e-6f) << "table +z is world +x";
    EXPECT_NEAR(across.z, -1, 1e-6f) << "table +x is world -z";
    EXPECT_EQ(table.Position(), platform::Vec3(0));

    const Bounds floor = WorldBox(*fx.match.world.floor);
    EXPECT_NEAR(floor.max.y, 0.23f, 1e-6f) << "the floor's top is the floor height";
    // A thin collider can be jumped by a fast body within one physics step, so thickness is
    // checked here and on the walls as well as the face the ball touches.
    EXPECT_GE(floor.max.y - floor.min.y, 0.2f - 1e-6f);

    const int wall = platform::Layers::NameToLayer("wallOpponent");
    for (platform::SceneNode* end : {fx.match.world.playerEndWall, fx.match.world.opponentEndWall}) {
        ASSERT_EQ(end->ChildCount(), 3);
        const bool opponent = end == fx.match.world.opponentEndWall;
        for (int i = 0; i < 3; ++i) {
            const platform::SceneNode& piece = *end->GetChild(i);
            // Holds both ways: the opponent's three pieces must be on this layer and the player's
            // three must not.
            EXPECT_EQ(piece.GetComponent<platform::BoxCollider>()->layer == wall, opponent) << piece.Name();
            EXPECT_FALSE(piece.GetComponent<platform::BoxCollider>()->isTrigger);
            const Bounds b = WorldBox(piece);
            EXPECT_GE(b.max.x - b.min.x, 0.2f - 1e-5f) << "thick along the table";
            // The opponent's end lies at +x, so its inner face is min.x; the player's lies at -x,
            // where the inner face is max.x, negated so one expected value serves both.
            EXPECT_NEAR(opponent ? b.min.x : -b.max.x, 0.8f, 1e-5f) << "the inner face at the table's end";
        }
    }
    for (const char* name : {"sideWallMinusX", "sideWallPlusX"}) {
        const Bounds b = WorldBox(*table.FindChild(name));
        EXPECT_GE(b.max.z - b.min.z, 0.2f - 1e-5f) << name;
        EXPECT_LT(b.min.y, 0.23f) << "reaches below the floor";
        // The smaller magnitude is the face nearer the centre line on either side: a wall from z =
        // -0.7 to -0.5 gives min(0.7, 0.5) = 0.5.
        EXPECT_NEAR(std::min(std::fabs(b.min.z), std::fabs(b.max.z)), 0.5f, 1e-5f)
            << "inner face at the side";
    }

    for (Goal* goal : {fx.match.world.playerGoal, fx.match.world.opponentGoal}) {
        const bool own = goal == fx.match.world.playerGoal;
        EXPECT_EQ(goal->isPlayer, own);
        EXPECT_TRUE(goal->Node().GetComponent<platform::BoxCollider>()->isTrigger);
        const Bounds b = WorldBox(goal->Node());
        EXPECT_GT(own ? -b.max.x : b.min.x, 0.8f) << "behind the mouth";
        // A ball resting on the 0.23 floor has its centre at 0.25 and its underside 0.02 lower.
        // With 0.01 of slack, the trigger must start below 0.24.
        EXPECT_LT(b.min.y, 0.25f - 0.02f + 0.01f) << "a rolling ball enters it";
    }
}

TEST(MatchSceneTest, TheTemplatesCarryWhatTheGameReads) {
    MatchFixture fx;
    fx.StartLevel(0);
    const AssetStore& a = *fx.assets;

    Ball* ball = fx.ball();
    EXPECT_EQ(ball->Node().LocalScale(), platform::Vec3(0.04f)) << "a unit sphere scaled to its diameter";
    const auto* sphere = ball->Node().GetComponent<platform::SphereCollider>();
    // Radius in the node's own units: 0.5 under the 0.04 scale is 0.02 in the world.
    EXPECT_EQ(sphere->radius, 0.5f);
    EXPECT_EQ(sphere->LayerName(), "ball");
    ASSERT_NE(ball->rigidbody, nullptr);
    EXPECT_EQ(ball->rigidbody->mass, a.scene.ball.mass);
    EXPECT_EQ(ball->rigidbody->restitution, a.scene.ball.restitution);
    EXPECT_EQ(ball->rigidbody->maxSpeed, a.scene.ball.maxSpeed);
    EXPECT_NE(ball->Node().GetComponent<platform::MeshRenderer>(), nullptr);

    for (int side = 0; side < 2; ++side) {
        const Rod* rod = side == 0 ? fx.PlayerRod(1) : fx.OpponentRod(1);
        const Man* man = rod->men[0];
        const auto* trigger = man->Node().GetComponent<platform::BoxCollider>();
        ASSERT_NE(trigger, nullptr);
        EXPECT_TRUE(trigger->isTrigger);
        EXPECT_NEAR(trigger->center.y + trigger->size.y * 0.5f, 0, 1e-6f) << "from the rod axis";
        // Floor height less the axis height, 0.23 - 0.3 = -0.07, because the box is measured from
        // the man's node on the rod.
        EXPECT_NEAR(trigger->center.y - trigger->size.y * 0.5f, 0.23f - 0.3f, 1e-6f) << "to the floor";
        ASSERT_NE(man->preCollider, nullptr);
        const auto* pre = man->preCollider->Node().GetComponent<platform::BoxCollider>();
        EXPECT_TRUE(pre->isTrigger);
        EXPECT_GT(pre->size.x, trigger->size.x) << "wider, so it meets the ball first";
        ASSERT_NE(man->animator, nullptr);
        // The middle of the range: the lean tests drive this value to 1 and to 0 for the two
        // opposite leans, so 0.5 is a man at rest.
        EXPECT_FLOAT_EQ(man->animator->GetFloat("Lean"), 0.5f);
        EXPECT_EQ(man->maxSpeed, a.scene.man.maxSpeed.get());
        // Blue for the player, red for the opponent.
        const auto* body = man->Node().FindChild("body")->GetComponent<platform::MeshRenderer>();
        const platform::Vec4 colour = body->material->color;
        EXPECT_EQ(colour.b > colour.r, side == 0);
    }

    const platform::SceneNode* bar = fx.PlayerRod(0)->Node().FindChild("bar");
    ASSERT_NE(bar, nullptr);
    const auto& positions = bar->GetComponent<platform::MeshRenderer>()->mesh->positions;
    float minX = 1e9f, maxX = -1e9f;
    for (const platform::Vec3& p : positions) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
    }
    EXPECT_NEAR(maxX - minX, 1.88f, 1e-4f) << "the bar is 1.88 long at scale 1";

    // Made straight from its template, so the check does not depend on the level placing a coin.
    platform::SceneNode& coinNode =
        fx.scene.Instantiate(*fx.scene.Templates().Find("coin"), fx.table().additionalObjects);
    const Coin* coin = coinNode.GetComponent<Coin>();
    EXPECT_TRUE(coinNode.GetComponent<platform::SphereCollider>()->isTrigger);
    EXPECT_EQ(coinNode.GetComponent<platform::SphereCollider>()->radius, a.scene.coin.triggerRadius);
    ASSERT_NE(coin->model, nullptr);
    ASSERT_NE(coin->shadow, nullptr);
    ASSERT_NE(coin->particle, nullptr);
    EXPECT_EQ(coin->rotationDuration, a.scene.coin.rotationDuration);
    const platform::Vec4 gold = coin->model->GetComponent<platform::MeshRenderer>()->material->color;
    EXPECT_GT(gold.r, gold.b);

    const platform::MeshRenderer* band = fx.match.band->Node().GetComponent<platform::MeshRenderer>();
    ASSERT_NE(fx.match.band->Node().GetComponent<TouchVisualizerDeformer>(), nullptr);
    platform::Vec3 lo(1e9f), hi(-1e9f);
    std::vector<float> columns;
    for (const platform::Vec3& p : band->mesh->positions) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
        // Exact comparison counts distinct x values, so vertices of one column must share the same
        // float. Thirty-two strips of cells need 33 lines of vertices.
        if (std::find(columns.begin(), columns.end(), p.x) == columns.end()) columns.push_back(p.x);
    }
    EXPECT_EQ(lo, platform::Vec3(-0.5f, -0.5f, 0));
    EXPECT_EQ(hi, platform::Vec3(0.5f, 0.5f, 0)) << "a flat grid in its x-y plane";
    EXPECT_GE(columns.size(), 33u) << "at least 32 columns";
    EXPECT_EQ(fx.match.band->Node().Parent(), &fx.match.camera->Node())
        << "under the camera, facing along it";
}

TEST(MatchSceneTest, FourCameraSetUpsWithTheRodCameraLiveAtTheStart) {
    MatchFixture fx;
    const CameraValues& cv = fx.assets->scene.cameras;
    const CameraController& c = *fx.match.cameras;
    EXPECT_EQ(CameraController::Instance, &c);
    // Priorities are compared before the level starts because play rewrites them: aiming raises
    // the man camera's and a kick the ball camera's.
    EXPECT_EQ(c.rodCamera->priority, cv.rod.priority);
    EXPECT_EQ(c.manCamera->priority, cv.man.priority);
    EXPECT_EQ(c.ballCamera->priority, cv.ball.priority);
    EXPECT_EQ(c.completeCamera->priority, cv.complete.priority);
    // The man and ball cameras share one target node, so moving it carries both; the last check
    // finds it on the ball.
    EXPECT_EQ(c.manCamera->follow.Get(), c.objectToFollowM);
    EXPECT_EQ(c.ballCamera->follow.Get(), c.objectToFollowM);
    EXPECT_EQ(fx.match.brain->blendTime, cv.blendTime);
    fx.StartLevel(0);
    fx.Tick();
    // Asked only after a frame has run, with the level started and the ball received.
    EXPECT_EQ(fx.match.brain->LiveCamera(), c.rodCamera);
    EXPECT_EQ(c.rodCamera->follow.Get(), fx.PlayerRod(3)->objectToFollow) << "the rod that took the ball";
    EXPECT_EQ(c.objectToFollowM->Position(), fx.ball()->Node().Position());
}

}  // namespace
