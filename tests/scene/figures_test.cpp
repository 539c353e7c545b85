// The men, handles and blobs on a built table: mirrored parts face outward, feet and grips
// point the right way for each side, men lean into the rod's slide, and the ball's blob
// stays flat on the floor under it; raised opponents are drawn floating and see-through, and
// that look changes nothing in play.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "match/presentation/looks/floor_shadow.h"
#include "match/presentation/looks/man_pose.h"
#include "match/presentation/looks/raised_look.h"
#include "match/presentation/looks/sight_fade.h"
#include "match/rods/rod.h"
#include "match/table/ball.h"
#include "match/table/man.h"
#include "match/table/table.h"
#include "platform/graphics/animator.h"
#include "platform/graphics/mesh_renderer.h"
#include "support/match_fixture.h"
#include "support/test_levels.h"

namespace {

/// A point of a node's own frame in the frame of an ancestor.
platform::Vec3 InFrameOf(const platform::SceneNode& ancestor,
                         const platform::SceneNode& node,
                         platform::Vec3 local) {
    // The point goes out to world space through the node's full chain of parents and back in
    // through the ancestor's inverse. Motion the two share cancels out, so a container that slides
    // along its rod does not change the answer.
    return ancestor.InverseTransformPoint(node.TransformPoint(local));
}

// The sign tells whether a node is mirrored overall: one mirrored axis makes it negative, and a
// second mirror further up or down the chain makes it positive again. Only the sign is used here,
// as the size also carries the scale.
float Determinant(const platform::SceneNode& node) {
    return glm::determinant(glm::mat3(node.LocalToWorldMatrix()));
}

// A point in the figure's own frame, below the rod's axis and ahead of it along +z, so its z shows
// which way the man faces and its x shows how far his feet have swung.
constexpr platform::Vec3 kToe{0, -0.0635f, 0.028f};

TEST(FiguresTest, MirroredPartsFaceOutwardWithFeetAndGripsTowardTheirSides) {
    MatchFixture fx;
    fx.StartLevel(0);
    fx.Tick();
    for (const Rod* rod : {fx.PlayerRod(2), fx.OpponentRod(2)}) {
        const bool player = rod->IsPlayer();
        SCOPED_TRACE(player ? "player rod" : "opponent rod");
        const platform::SceneNode& container = fx.MenContainer(rod);
        for (const Man* man : rod->men) {
            const platform::SceneNode* figure = man->Node().FindChild("figure");
            ASSERT_NE(figure, nullptr);
            EXPECT_GT(Determinant(*figure), 0) << "a mirrored figure would draw inside out";
            // From the figure's own pivot: a raised man's figure is lifted off the rod.
            const platform::Vec3 toe =
                InFrameOf(container, *figure, kToe) - InFrameOf(container, *figure, platform::Vec3(0));
            EXPECT_EQ(toe.z > 0, player) << "the foot reaches toward the goal the man attacks";
        }
        const platform::SceneNode* grip = rod->Node().FindChild("grip");
        ASSERT_NE(grip, nullptr);
        EXPECT_GT(Determinant(*grip), 0);
        const float from = InFrameOf(container, *grip, platform::Vec3(0)).x;
        const float end = InFrameOf(container, *grip, platform::Vec3(0.12f, 0, 0)).x;
        EXPECT_EQ(end > from, player) << "player handles at +x, the opponent's at -x";
    }
    // Plug 0 is mirrored and nothing tells its builder: its mesh shows both faces.
    const platform::MeshRenderer* bush =
        fx.PlayerRod(0)->Node().FindChild("bush")->GetComponent<platform::MeshRenderer>();
    EXPECT_EQ(bush->mesh->indices.size() % 6, 0u);
}

TEST(FiguresTest, MenLeanIntoTheSlideAndSettleUprightWhenItStops) {
    MatchFixture fx;
    fx.StartLevel(0);
    fx.Tick();
    for (const Rod* rod : {fx.PlayerRod(1), fx.OpponentRod(1)}) {
        SCOPED_TRACE(rod->IsPlayer() ? "player rod" : "opponent rod");
        Man* man = rod->men[0];
        const platform::SceneNode& figure = *man->Node().FindChild("figure");
        const platform::SceneNode& container = fx.MenContainer(rod);
        const ManPose* pose = man->Node().GetComponent<ManPose>();
        ASSERT_NE(pose, nullptr);
        // Taken before any lean is set; the feet's later positions are judged against it.
        const float restX = InFrameOf(container, figure, kToe).x;

        // The parameter runs from 0, full speed toward -x, to 1, full speed toward +x, with 0.5 as
        // standing still.
        man->animator->SetFloat(Man::Lean(), 1);  // full speed toward +x
        fx.Tick();
        const float firstStep = pose->Angle();
        fx.Tick(30);
        EXPECT_LT(std::fabs(firstStep), std::fabs(pose->Angle())) << "it eases in, not snaps";
        // A negative angle about z tips the head toward +x. The feet hang below the axis, so they
        // swing toward -x, which the next check confirms.
        EXPECT_NEAR(pose->Angle(), -pose->maxAngle, 0.5f);
        EXPECT_LT(InFrameOf(container, figure, kToe).x, restX - 0.01f) << "the feet trail the slide";

        man->animator->SetFloat(Man::Lean(), 2.5f);  // beyond full speed: the game does not clamp
        fx.Tick(30);
        // The limit has to hold in the pose itself: 2.5 must end at the same angle as 1.
        EXPECT_NEAR(pose->Angle(), -pose->maxAngle, 0.5f);

        man->animator->SetFloat(Man::Lean(), 0);
        fx.Tick(30);
        EXPECT_GT(InFrameOf(container, figure, kToe).x, restX + 0.01f);

        // The return to upright goes through the man's own setter instead of the animator, so it
        // also checks that zero speed maps to the resting lean.
        man->SetSpeed(0);
        fx.Tick(40);
        EXPECT_NEAR(pose->Angle(), 0, 0.2f);
        EXPECT_NEAR(InFrameOf(container, figure, kToe).x, restX, 1e-3f);
    }
}

TEST(FiguresTest, APatternRodsMenLeanTheWayTheRodSlides) {
    MatchFixture fx;
    ASSERT_FALSE(fx.assets->patterns.empty());
    LevelConfig& level = fx.AddLevel(test_levels::Open(3, 1));
    // The reference points at the added level, so the pattern must be set before that level is
    // started.
    level.opponentRods[2].pattern = fx.assets->patterns.begin()->second;
    fx.StartLevel(level);
    const Rod* rod = fx.OpponentRod(2);
    const platform::SceneNode& container = fx.MenContainer(rod);
    const ManPose* pose = rod->men[0]->Node().GetComponent<ManPose>();
    int agreeing = 0, moving = 0;
    float lastX = container.LocalPosition().x;
    for (int i = 0; i < 240; ++i) {
        fx.Tick();
        const float x = container.LocalPosition().x;
        // Change per frame times 60 frames a second gives units per second: a step of 0.002 is
        // 0.12, just over the threshold below.
        const float v = (x - lastX) * 60;
        lastX = x;
        // Near a standstill the sign of the speed says little about the lean. The last position is
        // already stored by now, so the next difference still spans a single frame.
        if (std::fabs(v) < 0.1f) continue;
        ++moving;
        // Leaning into +x turns the figure clockwise about z: a negative angle.
        if ((v > 0) == (pose->Angle() < 0)) ++agreeing;
    }
    ASSERT_GT(moving, 60) << "the pattern slides the rod";
    // The lean eases toward its target and lags after each reversal, hence a share and not all
    // frames. With 100 moving frames the bound is 80, so at least 81 must agree.
    EXPECT_GT(agreeing, moving * 8 / 10) << "apart from the turn-arounds, the lean follows the slide";
}

TEST(FiguresTest, TheBallsBlobLiesFlatOnTheFloorUnderTheBall) {
    MatchFixture fx;
    fx.StartLevel(0);
    fx.Tick();
    Ball* ball = fx.ball();
    const platform::SceneNode* blob = ball->Node().FindChild("shadow");
    ASSERT_NE(blob, nullptr);
    ASSERT_NE(blob->GetComponent<FloorShadow>(), nullptr);
    // Turned about all three axes, so a blob that merely inherited its parent's rotation would be
    // visibly tipped.
    ball->Node().SetRotation(platform::math::EulerToQuat(platform::Vec3(70, 20, 130)));  // a spinning ball
    ball->Move(platform::Vec3(0.1f, 0.02f, 0));
    fx.Tick();
    const platform::Vec3 b = ball->Node().Position(), s = blob->Position();
    EXPECT_NEAR(s.x, b.x, 1e-3f);
    EXPECT_NEAR(s.z, b.z, 1e-3f);
    EXPECT_NEAR(s.y, fx.assets->table->floorHeight, 0.003f);
    // The dot product of two unit vectors is 1 only when they coincide; this tolerance allows a
    // tilt of about a quarter of a degree.
    EXPECT_NEAR(glm::dot(blob->Up(), platform::Vec3(0, 1, 0)), 1, 1e-5f) << "flat, whatever the ball's spin";
}

}  // namespace

namespace {

/// How one man is drawn: the lift of his figure over his node (world y), his opacity at rest,
/// and his shadow's offset from under him along the table (world x).
struct ManLook {
    float lift, restAlpha, shadowAlong;
};

ManLook LookOf(const Rod& rod, size_t i) {
    const Man& man = *rod.men[i];
    const platform::SceneNode& figure = *man.Node().FindChild("figure");
    const platform::SceneNode& shadow = *rod.ShadowOf(i);
    return {figure.Position().y - man.Node().Position().y,
            man.Node().GetComponent<SightFade>()->RestAlpha(),
            shadow.Position().x - man.Node().Position().x};
}

TEST(FiguresTest, RaisedOpponentsFloatSeeThroughOverAShadowSlidTowardThePlayer) {
    MatchFixture fx;
    LevelConfig level = test_levels::Open(3, 1);
    level.opponentRods[1].isUp = false;  // one lowered opponent rod beside the raised ones
    fx.StartLevel(fx.AddLevel(level));
    fx.Tick(3);
    const RaisedLook& look = *fx.OpponentRod(0)->men[0]->Node().GetComponent<RaisedLook>();
    for (int r = 0; r < 4; ++r)
        for (const Rod* rod : {fx.PlayerRod(r), fx.OpponentRod(r)}) {
            const bool raised = !rod->IsPlayer() && r != 1;
            if (!rod->IsPlayer()) {
                ASSERT_EQ(rod->isUp(), raised);
            }
            for (size_t i = 0; i < rod->men.size(); ++i) {
                const ManLook l = LookOf(*rod, i);
                const std::string where = std::string(rod->IsPlayer() ? "player" : "opponent") + " rod " +
                                          std::to_string(r) + ", man " + std::to_string(i);
                if (raised) {
                    EXPECT_NEAR(l.lift, look.lift, 1e-4f) << where;
                    EXPECT_FLOAT_EQ(l.restAlpha, look.alpha) << where;
                    EXPECT_NEAR(l.shadowAlong, -look.shadowShift, 1e-4f) << where;
                } else {
                    EXPECT_NEAR(l.lift, 0, 1e-4f) << where;
                    EXPECT_FLOAT_EQ(l.restAlpha, 1) << where;
                    EXPECT_NEAR(l.shadowAlong, 0, 1e-4f) << where;
                }
            }
        }
}

TEST(FiguresTest, TheRaisedLookChangesNothingInPlay) {
    // The same kick through raised opponents, drawn with and without the look.
    auto run = [](bool look) {
        MatchFixture fx;
        fx.StartLevel(0);
        if (!look)
            for (const Rod* rod : fx.table().AllRods())
                for (Man* man : rod->men) man->Node().GetComponent<RaisedLook>()->SetEnabled(false);
        fx.Tick(60);
        const long press = fx.Frame() + 1;
        fx.Press(press).Drag(press + 6, {0.05f, 0}).Release(press + 20, {0.05f, 0});
        std::vector<platform::Vec3> path;
        for (int i = 0; i < 150; ++i) {
            fx.Tick();
            if (!fx.table().Balls().empty()) path.push_back(fx.ball()->Node().Position());
        }
        return std::make_pair(path, fx.Count("EvComplete"));
    };
    const auto drawn = run(true), bare = run(false);
    EXPECT_EQ(drawn.second, 1) << "the kick scores through the raised rods";
    EXPECT_EQ(drawn.second, bare.second);
    ASSERT_EQ(drawn.first.size(), bare.first.size());
    for (size_t i = 0; i < drawn.first.size(); ++i) ASSERT_EQ(drawn.first[i], bare.first[i]) << "frame " << i;
}

}  // namespace
