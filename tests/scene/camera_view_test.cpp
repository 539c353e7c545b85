// The camera set-ups over the real scene: the aim view keeps the ball, the aiming man and the
// marker fan on screen and unhidden wherever the ball stands on a player rod; the rod view
// shows the opponent's goal and the whole width from every rod, without roll or sway.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/camera/camera.h"
#include "platform/camera/camera_brain.h"
#include "platform/camera/virtual_camera.h"
#include "platform/graphics/mesh_renderer.h"
#include "presentation/camera_controller.h"
#include "presentation/direction_visualiser.h"
#include "presentation/looks/sight_fade.h"
#include "rods/rod.h"
#include "scene/table_world.h"
#include "support/match_fixture.h"
#include "table/ball.h"
#include "table/man.h"
#include "table/table.h"

namespace {

struct ScreenCase {
    int width, height;
};

const ScreenCase kScreens[] = {{540, 960}, {1170, 2532}, {1280, 720}};
// Level 1 and a late level with a different layout of rods.
const int kLevels[] = {0, 9};

/// Distance along the segment a..b to the first triangle it meets, or a negative number.
float SegmentHit(
    platform::Vec3 a, platform::Vec3 b, platform::Vec3 p0, platform::Vec3 p1, platform::Vec3 p2) {
    // d is left at full length, so the result t is a fraction of the segment: 0 at a, 1 at b, 0.5
    // for a triangle met halfway.
    const platform::Vec3 d = b - a;
    const platform::Vec3 e1 = p1 - p0, e2 = p2 - p0;
    const platform::Vec3 h = glm::cross(d, e2);
    const float det = glm::dot(e1, h);
    // A determinant near zero means the segment runs parallel to the triangle's plane or the
    // triangle has no area, and dividing by it would give nonsense. Only its size is tested, so
    // triangles facing either way count.
    if (std::fabs(det) < 1e-12f) return -1;
    const platform::Vec3 s = a - p0;
    const float u = glm::dot(s, h) / det;
    if (u < 0 || u > 1) return -1;
    const platform::Vec3 q = glm::cross(s, e1);
    const float v = glm::dot(d, q) / det;
    // u and v are the weights of p1 and p2; with u = 0.7 and v = 0.5 their sum is 1.2, so the
    // point lies beyond the edge p1-p2.
    if (v < 0 || u + v > 1) return -1;
    const float t = glm::dot(e2, q) / det;
    return t >= 0 && t <= 1 ? t : -1;
}

/// Whether any triangle drawn by a renderer under `root` lies on the segment a..b.
bool MeshesCross(const platform::SceneNode& root, platform::Vec3 a, platform::Vec3 b) {
    std::vector<platform::MeshRenderer*> renderers;
    root.GetComponentsInChildren<platform::MeshRenderer>(renderers);
    for (const platform::MeshRenderer* r : renderers) {
        if (!r->mesh) continue;
        // The positions are in the mesh's own space, while a and b are world points, so each
        // corner goes through the node's matrix before the test.
        const platform::Mat4 m = r->Node().LocalToWorldMatrix();
        const auto& pos = r->mesh->positions;
        const auto& idx = r->mesh->indices;
        // Comparing i + 2 with the size keeps an empty index list from wrapping below zero and
        // leaves out an incomplete last triangle: 7 indices give i = 0 and 3.
        for (size_t i = 0; i + 2 < idx.size(); i += 3) {
            const platform::Vec3 p0 = platform::Vec3(m * platform::Vec4(pos[idx[i]], 1));
            const platform::Vec3 p1 = platform::Vec3(m * platform::Vec4(pos[idx[i + 1]], 1));
            const platform::Vec3 p2 = platform::Vec3(m * platform::Vec4(pos[idx[i + 2]], 1));
            if (SegmentHit(a, b, p0, p1, p2) >= 0) return true;
        }
    }
    return false;
}

bool InView(const platform::Camera& camera, platform::Vec3 world) {
    // The depth test is needed because a point behind the camera can also project into the 0 to 1
    // range. Only the point itself is tested, so an object counts as in view when its centre is,
    // edges of the screen included.
    const platform::Vec3 v = camera.WorldToViewportPoint(world);
    return v.z > 0 && v.x >= 0 && v.x <= 1 && v.y >= 0 && v.y <= 1;
}

std::string Where(int level, const ScreenCase& s, int rod, int man, int end) {
    return "level " + std::to_string(level + 1) + ", " + std::to_string(s.width) + "x" +
           std::to_string(s.height) + ", player rod " + std::to_string(rod) + ", man " + std::to_string(man) +
           ", travel end " + std::to_string(end);
}

/// The cabinet's drawn parts: walls, rails, body and the goal frames.
std::vector<const platform::SceneNode*> CabinetParts(const platform::SceneNode& table) {
    std::vector<const platform::SceneNode*> parts;
    std::vector<platform::MeshRenderer*> renderers;
    table.GetComponentsInChildren<platform::MeshRenderer>(renderers);
    for (const platform::MeshRenderer* r : renderers) {
        const std::string& name = r->Node().Name();
        // Exact node names choose the parts, so a part renamed in the scene drops out of the sight
        // checks.
        if (name == "walls" || name == "rails" || name == "cabinet" || name == "goalFrames")
            parts.push_back(&r->Node());
    }
    return parts;
}

struct Rig {
    explicit Rig(ScreenCase s, int level) : fx(Options(s)) {
        fx.StartLevel(level);
        fx.Tick(2);
        // With no blend time the brain cuts to a new camera at once, so the checks don't measure a
        // view halfway between two cameras.
        fx.match.brain->blendTime = 0;
        probe = &fx.scene.CreateNode("probe");
    }
    static MatchFixture::Options Options(ScreenCase s) {
        MatchFixture::Options o;
        o.screen = platform::Screen{s.width, s.height, 160};
        return o;
    }
    const platform::Camera& camera() const { return *platform::Camera::Main(fx.scene); }
    CameraController& cameras() const { return *fx.match.cameras; }

    MatchFixture fx;
    platform::SceneNode* probe = nullptr;
};

// For each level and screen, each man of each player rod is tried at both ends of the rod's
// travel. The probe takes the ball's place there, the marker fan is turned to three angles, and
// then the line of sight is checked against the cabinet and the men of all rods.
TEST(AimCameraTest, BallAimingManAndMarkersStayInViewAndUnhiddenEverywhereOnEveryPlayerRod) {
    for (int level : kLevels)
        for (const ScreenCase& screen : kScreens) {
            Rig rig(screen, level);
            const std::vector<const platform::SceneNode*> cabinet = CabinetParts(rig.fx.table().Node());
            // An empty list would let the cabinet loop below pass without testing a thing.
            ASSERT_FALSE(cabinet.empty());
            DirectionVisualiser& markers = *rig.fx.match.directionVisualiser;
            const float ballRadius = rig.fx.ball()->Width() * 0.5f;
            for (int r = 0; r < 4; ++r) {
                Rod& rod = *rig.fx.PlayerRod(r);
                const TableConfiguration& config = *rig.fx.table().config;
                // The rod's full sideways travel: the width its men do not span, less one man.
                const float travel =
                    config.width * (1 - config.rodsConfigs[static_cast<size_t>(r)].width) - Rod::MAN_WIDTH;
                for (size_t m = 0; m < rod.men.size(); ++m)
                    for (int end : {-1, 1}) {
                        const std::string where = Where(level, screen, r, static_cast<int>(m), end);
                        rod.MoveRod(static_cast<float>(end) * travel * 0.5f);
                        const Man& man = *rod.men[m];
                        // A held ball lies on the rod's line, below the axis, at the man.
                        const platform::Vec3 manAt = man.Node().Position();
                        rig.probe->SetPosition(
                            platform::Vec3(manAt.x, rig.fx.ball()->Node().Position().y, manAt.z));
                        rig.cameras().SetBall(rig.probe);
                        rig.cameras().manCamera->Snap();
                        markers.SetTarget(rig.probe);
                        markers.Show();
                        for (float angle : {-65.0f, 0.0f, 65.0f}) {
                            markers.SetAngle(angle);
                            rod.MoveRod(static_cast<float>(end) * travel * 0.5f);
                            rig.fx.Tick(3);
                            // The match goes on running in those three frames, so the rod is set
                            // to its end again before the man's position is read.
                            rod.MoveRod(static_cast<float>(end) * travel * 0.5f);
                            const platform::Camera& camera = rig.camera();
                            const platform::Vec3 ball = rig.probe->Position();
                            EXPECT_TRUE(InView(camera, ball)) << where << ", angle " << angle;
                            EXPECT_TRUE(InView(camera, man.Node().Position()))
                                << where << ", angle " << angle;
                            // Calling back() on an empty list is undefined, so the test stops here
                            // when there are no markers.
                            ASSERT_FALSE(markers.Pointers().empty());
                            EXPECT_TRUE(InView(camera, markers.Pointers().back()->Position()))
                                << where << ", angle " << angle << ": the last marker";
                        }
                        // The line of sight to the ball's near side.
                        const platform::Vec3 eye = rig.camera().Node().Position();
                        const platform::Vec3 ball = rig.probe->Position();
                        // The segment stops on the ball's surface, so things behind that point
                        // don't count: with the eye 1 away and a radius of 0.02 it is 0.98 long.
                        // The eye is the one left by the last angle, 65.
                        const platform::Vec3 near = ball + glm::normalize(eye - ball) * ballRadius;
                        // The cabinet gets no allowance for fading, unlike the men below, so none
                        // of its triangles may touch the line.
                        for (const platform::SceneNode* part : cabinet)
                            EXPECT_FALSE(MeshesCross(*part, eye, near))
                                << where << ": " << part->Name() << " in the way";
                        for (Rod* any : rig.fx.table().AllRods())
                            for (Man* other : any->men) {
                                const SightFade* fade = other->Node().GetComponent<SightFade>();
                                ASSERT_NE(fade, nullptr);
                                // Each man decides on this frame's view and ball.
                                const_cast<SightFade*>(fade)->Refresh(eye, ball);
                                // A man who reports himself in the way may cross the line; only
                                // the others must leave it clear.
                                if (!fade->InTheWay()) {
                                    EXPECT_FALSE(MeshesCross(other->Node(), eye, near))
                                        << where << ": an unfaded man hides the ball";
                                }
                            }
                    }
            }
        }
}

TEST(RodCameraTest, ShowsTheOpponentGoalAndTheWholeWidthFromEveryRodWithoutRoll) {
    for (int level : kLevels)
        for (const ScreenCase& screen : kScreens) {
            Rig rig(screen, level);
            const TableConfiguration& config = *rig.fx.table().config;
            const platform::SceneNode& table = rig.fx.table().Node();
            for (int r = 0; r < 4; ++r) {
                Rod& rod = *rig.fx.PlayerRod(r);
                rig.cameras().SetRod(rod.objectToFollow);
                rig.cameras().rodCamera->Snap();
                rig.fx.Tick(3);
                const platform::Camera& camera = rig.camera();
                const std::string where = "level " + std::to_string(level + 1) + ", " +
                                          std::to_string(screen.width) + "x" + std::to_string(screen.height) +
                                          ", player rod " + std::to_string(r);
                // The goal mouth's four corners.
                const float hl = config.length * 0.5f, F = config.floorHeight;
                // The mouth is at table z = +length / 2 and reaches from the floor up by
                // kGoalMouthHeight. Four corners in view mean the whole flat opening is, as the
                // view volume is convex.
                for (float x : {-scene::kGoalHalfWidth, scene::kGoalHalfWidth})
                    for (float y : {F, F + scene::kGoalMouthHeight})
                        EXPECT_TRUE(InView(camera, table.TransformPoint(platform::Vec3(x, y, hl))))
                            << where << ": goal mouth";
                // Both side walls' tops at the rod's line.
                const float rodZ = rod.Node().LocalPosition().z;
                // These points are taken at the rod's own z and 0.05 above the table height; with
                // a width of 1 they lie at x = -0.5 and 0.5.
                for (float x : {-config.width * 0.5f, config.width * 0.5f})
                    EXPECT_TRUE(
                        InView(camera, table.TransformPoint(platform::Vec3(x, config.height + 0.05f, rodZ))))
                        << where << ": the table's width";
                // No roll: the camera's right axis stays level.
                EXPECT_NEAR(camera.Node().Right().y, 0, 1e-4f) << where;
            }
        }
}

TEST(RodCameraTest, SwaysLessThanAFewMillimetresOverFiveSecondsOfJuggling) {
    Rig rig({540, 960}, 0);
    rig.fx.TickUntil([&] { return rig.fx.table().ActiveRod() && rig.fx.table().ActiveRod()->IsPlayer(); });
    Rod* rod = rig.fx.table().ActiveRod();
    ASSERT_NE(rod, nullptr);
    rig.fx.Tick(60);  // the blend from the start view has ended
    const platform::Camera& camera = rig.camera();
    const platform::Vec3 start = camera.Node().Position();
    const platform::Vec3 startLook = camera.Node().Forward();
    float sway = 0, turn = 0;
    const platform::Vec3 ballStart = rig.fx.ball()->Node().Position();
    float ballTravel = 0;
    // The ball runs to and fro along the rod as the juggle rolls it, 0.3 either way.
    Ball& ballRef = *rig.fx.ball();
    for (int f = 0; f < 300; ++f) {
        // This is the per-frame change of 0.3 * sin(2 pi f / 150): the first step is about 0.0126,
        // the steps add up to about 0.3 near frame 37, and 300 frames make two full swings.
        const float step = 0.3f * 2 * 3.14159f / 150 * std::cos(2 * 3.14159f * static_cast<float>(f) / 150);
        ballRef.Move(platform::Vec3(step, 0, 0));
        rig.fx.Tick();
        // Another active rod could give the camera a new target, and the shift would no longer be
        // sway.
        ASSERT_EQ(rig.fx.table().ActiveRod(), rod) << "the rod keeps juggling";
        sway = std::max(sway, glm::distance(camera.Node().Position(), start));
        // Rounding can bring the dot product of two unit vectors just above 1, where acos gives
        // NaN, hence the cap.
        turn = std::max(
            turn, glm::degrees(std::acos(std::min(1.0f, glm::dot(camera.Node().Forward(), startLook)))));
        ballTravel = std::max(ballTravel, glm::distance(rig.fx.ball()->Node().Position(), ballStart));
    }
    // A still camera proves something only if the ball really moved, so this asks for most of the
    // 0.3 swing.
    EXPECT_GT(ballTravel, 0.2f) << "the ball moved along the rod";
    EXPECT_LT(sway, 0.005f);
    EXPECT_LT(turn, 0.5f);
    EXPECT_NEAR(camera.Node().Right().y, 0, 1e-4f);
}

}  // namespace

namespace {

// Kicks through scripted touches and checks the ball on each frame that the free-ball camera is
// live, until the level is completed or failed.
TEST(BallCameraTest, KeepsAKickedBallInViewToTheEndOfItsRun) {
    for (const ScreenCase& screen : kScreens)
        for (float drag : {-0.5f, 0.0f, 0.5f}) {  // about 60 degrees either way, and straight
            Rig rig(screen, 0);
            const std::string where = std::to_string(screen.width) + "x" + std::to_string(screen.height) +
                                      ", drag " + std::to_string(drag);
            ASSERT_TRUE(rig.fx.TickUntil([&] { return rig.fx.table().ActiveRod() != nullptr; })) << where;
            rig.fx.Tick(30);
            const long f = rig.fx.Frame();
            // The touches are scripted ahead of the frames that play them, counted from f. A drag
            // of -0.5 goes to -0.25 at f + 4, to -0.5 at f + 8, and stays there until the release
            // at f + 20.
            rig.fx.Press(f + 1)
                .Drag(f + 4, {drag * 0.5f, 0})
                .Drag(f + 8, {drag, 0})
                .Release(f + 20, {drag, 0});
            rig.fx.Tick(21);
            int live = 0;
            for (int i = 0; i < 400; ++i) {
                rig.fx.Tick();
                if (rig.fx.Count("EvComplete") + rig.fx.Count("EvFailed") > 0) break;
                // Frames under another camera say nothing about this one, and without a ball there
                // is no position to read.
                if (rig.fx.match.brain->LiveCamera() != rig.cameras().ballCamera ||
                    rig.fx.table().Balls().empty())
                    continue;
                ++live;
                EXPECT_TRUE(InView(rig.camera(), rig.fx.ball()->Node().Position()))
                    << where << ", frame " << i;
            }
            // Skipped frames could leave nothing checked, so at least 11 must have been judged.
            EXPECT_GT(live, 10) << where << ": the free-ball camera followed a run";
        }
}

}  // namespace
