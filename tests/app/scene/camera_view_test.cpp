// The camera set-ups over the real scene: the aim view keeps the ball, the aiming man and the
// marker fan on screen and unhidden wherever the ball stands on a player rod; the rod view
// shows the opponent's goal and the whole width from every rod, without roll or sway.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/game_session.h"
#include "match/presentation/camera_controller.h"
#include "match/presentation/direction_visualiser.h"
#include "match/presentation/looks/sight_fade.h"
#include "match/presentation/looks/view_framing.h"
#include "match/rods/rod.h"
#include "match/table/ball.h"
#include "match/table/man.h"
#include "match/table/table.h"
#include "platform/camera/camera.h"
#include "platform/camera/camera_brain.h"
#include "platform/camera/virtual_camera.h"
#include "platform/graphics/mesh_renderer.h"
#include "platform/storage/storage.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_image.h"
#include "scene/table_world.h"
#include "support/match_fixture.h"
#include "support/scratch_folder.h"

namespace {

// A screen size in pixels to build the match for.
struct ScreenCase {
    int width, height;
};

// Two upright screens and one wide one, since the shape of the screen decides how much of the
// table fits across the view.
const ScreenCase kScreens[] = {{540, 960}, {1170, 2532}, {1280, 720}};
// Level 1 and a late level with a different layout of rods.
const int kLevels[] = {0, 9};

/// Distance along the segment a..b to the first triangle it meets, or a negative number.
float SegmentHit(
    platform::Vec3 a, platform::Vec3 b, platform::Vec3 p0, platform::Vec3 p1, platform::Vec3 p2) {
    // The direction is left at its full length, so the t worked out below is a fraction of the
    // segment, 0 at a and 1 at b, and not a length in world units. Callers only look at its sign.
    const platform::Vec3 d = b - a;
    const platform::Vec3 e1 = p1 - p0, e2 = p2 - p0;
    const platform::Vec3 h = glm::cross(d, e2);
    const float det = glm::dot(e1, h);
    // A determinant near zero means that the segment runs parallel to the triangle's plane or the
    // triangle has no area; dividing by it would give useless numbers. The sign is dropped, so
    // triangles are hit from either side.
    if (std::fabs(det) < 1e-12f) return -1;
    const platform::Vec3 s = a - p0;
    const float u = glm::dot(s, h) / det;
    // u and v place the hit within the triangle along its two edges from p0. Outside 0 to 1, or
    // with a sum above 1, the line passes beside it.
    if (u < 0 || u > 1) return -1;
    const platform::Vec3 q = glm::cross(s, e1);
    const float v = glm::dot(d, q) / det;
    if (v < 0 || u + v > 1) return -1;
    const float t = glm::dot(e2, q) / det;
    // The line may meet the triangle before a or beyond b; only a hit between the two ends counts.
    return t >= 0 && t <= 1 ? t : -1;
}

/// Whether any triangle drawn by a renderer under `root` lies on the segment a..b.
bool MeshesCross(const platform::SceneNode& root, platform::Vec3 a, platform::Vec3 b) {
    std::vector<platform::MeshRenderer*> renderers;
    root.GetComponentsInChildren<platform::MeshRenderer>(renderers);
    for (const platform::MeshRenderer* r : renderers) {
        if (!r->mesh) continue;
        // Mesh positions are local to their node, while a and b are world points, so the corners
        // are moved to world space before the test.
        const platform::Mat4 m = r->Node().LocalToWorldMatrix();
        const auto& pos = r->mesh->positions;
        const auto& idx = r->mesh->indices;
        // Three indices make a triangle; the bound stops before an incomplete last group and copes
        // with an empty list.
        for (size_t i = 0; i + 2 < idx.size(); i += 3) {
            const platform::Vec3 p0 = platform::Vec3(m * platform::Vec4(pos[idx[i]], 1));
            const platform::Vec3 p1 = platform::Vec3(m * platform::Vec4(pos[idx[i + 1]], 1));
            const platform::Vec3 p2 = platform::Vec3(m * platform::Vec4(pos[idx[i + 2]], 1));
            if (SegmentHit(a, b, p0, p1, p2) >= 0) return true;
        }
    }
    return false;
}

// The depth test comes first because a point behind the camera can still project to coordinates
// between 0 and 1.
bool InView(const platform::Camera& camera, platform::Vec3 world) {
    const platform::Vec3 v = camera.WorldToViewportPoint(world);
    return v.z > 0 && v.x >= 0 && v.x <= 1 && v.y >= 0 && v.y <= 1;
}

// Level numbers are printed from 1, so index 9 in kLevels reads as level 10.
std::string Where(int level, const ScreenCase& s, int rod, int man, int end) {
    return "level " + std::to_string(level + 1) + ", " + std::to_string(s.width) + "x" +
           std::to_string(s.height) + ", player rod " + std::to_string(rod) + ", man " + std::to_string(man) +
           ", travel end " + std::to_string(end);
}

/// The cabinet's drawn parts: walls, rails, body and the goal frames.
std::vector<const platform::SceneNode*> CabinetParts(const platform::SceneNode& table) {
    // Parts are picked by node name. Renaming one of these nodes drops it from the line-of-sight
    // check without an error as long as another is still found.
    std::vector<const platform::SceneNode*> parts;
    std::vector<platform::MeshRenderer*> renderers;
    table.GetComponentsInChildren<platform::MeshRenderer>(renderers);
    for (const platform::MeshRenderer* r : renderers) {
        const std::string& name = r->Node().Name();
        if (name == "walls" || name == "rails" || name == "cabinet" || name == "goalFrames")
            parts.push_back(&r->Node());
    }
    return parts;
}

// A running match on a given screen and level, with camera blending switched off, and an empty
// node that the tests use as the ball. The real ball is left to the match, while the probe can be
// put at an exact spot for the camera and the markers to follow.
struct Rig {
    explicit Rig(ScreenCase s, int level) : fx(Options(s)) {
        fx.StartLevel(level);
        fx.Tick(2);
        // With no blend time a change of camera takes effect at once, so a few ticks after a
        // switch the view under test is the one measured, not a mix with the previous one.
        fx.match.brain->blendTime = 0;
        probe = &fx.scene.CreateNode("probe");
    }
    static MatchFixture::Options Options(ScreenCase s) {
        MatchFixture::Options o;
        o.screen = platform::Screen{s.width, s.height, 160};
        return o;
    }
    // Looks up the scene's main camera, the one the picture is drawn with, rather than one of the
    // virtual cameras that steer it.
    const platform::Camera& camera() const { return *platform::Camera::Main(fx.scene); }
    CameraController& cameras() const { return *fx.match.cameras; }

    MatchFixture fx;
    platform::SceneNode* probe = nullptr;
};

// Goes through both levels, the three screens, the four player rods, each man and both ends of the
// rod's travel. At each stop the view is checked at three aim angles, and then the line of sight
// is tested against the cabinet and the men.
TEST(AimCameraTest, BallAimingManAndMarkersStayInViewAndUnhiddenEverywhereOnEveryPlayerRod) {
    for (int level : kLevels)
        for (const ScreenCase& screen : kScreens) {
            Rig rig(screen, level);
            const std::vector<const platform::SceneNode*> cabinet = CabinetParts(rig.fx.table().Node());
            // With no parts found the sight check below would loop over nothing and pass.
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
                        // The travel is measured from end to end, so half of it to either side of
                        // the middle reaches an end: a travel of 0.4 gives -0.2 and 0.2.
                        rod.MoveRod(static_cast<float>(end) * travel * 0.5f);
                        const Man& man = *rod.men[m];
                        // A held ball lies on the rod's line, below the axis, at the man.
                        const platform::Vec3 manAt = man.Node().Position();
                        // The probe takes the man's place on the table but the real ball's height,
                        // because the man's node sits higher, on the rod's axis.
                        rig.probe->SetPosition(
                            platform::Vec3(manAt.x, rig.fx.ball()->Node().Position().y, manAt.z));
                        rig.cameras().SetBall(rig.probe);
                        // The target must be set before the snap, which then puts the view there
                        // directly, so that a few ticks are enough.
                        rig.cameras().manCamera->Snap();
                        markers.SetTarget(rig.probe);
                        markers.Show();
                        for (float angle : {-65.0f, 0.0f, 65.0f}) {
                            markers.SetAngle(angle);
                            // The same rod position is asked for before and after the ticks. The
                            // match runs during them, and the checks that follow need the man at
                            // the end under test.
                            rod.MoveRod(static_cast<float>(end) * travel * 0.5f);
                            rig.fx.Tick(3);
                            rod.MoveRod(static_cast<float>(end) * travel * 0.5f);
                            const platform::Camera& camera = rig.camera();
                            const platform::Vec3 ball = rig.probe->Position();
                            EXPECT_TRUE(InView(camera, ball)) << where << ", angle " << angle;
                            EXPECT_TRUE(InView(camera, man.Node().Position()))
                                << where << ", angle " << angle;
                            // An assertion rather than an expectation, because taking the last
                            // element of an empty list on the next line is undefined.
                            ASSERT_FALSE(markers.Pointers().empty());
                            // The marker at the far end of the fan is the one checked, at both
                            // extreme angles and straight ahead.
                            EXPECT_TRUE(InView(camera, markers.Pointers().back()->Position()))
                                << where << ", angle " << angle << ": the last marker";
                        }
                        // The line of sight to the ball's near side.
                        const platform::Vec3 eye = rig.camera().Node().Position();
                        const platform::Vec3 ball = rig.probe->Position();
                        // Starts at the ball's centre and goes one radius towards the eye, so the
                        // segment ends on the surface the player sees and does not run on into the
                        // ball.
                        const platform::Vec3 near = ball + glm::normalize(eye - ball) * ballRadius;
                        for (const platform::SceneNode* part : cabinet)
                            EXPECT_FALSE(MeshesCross(*part, eye, near))
                                << where << ": " << part->Name() << " in the way";
                        // The opponent's men are included, as they too can stand between the eye
                        // and the ball. A man that counts as in the way is allowed to cross the
                        // line, because he is faded; one that does not must leave it free.
                        for (Rod* any : rig.fx.table().AllRods())
                            for (Man* other : any->men) {
                                const SightFade* fade = other->Node().GetComponent<SightFade>();
                                ASSERT_NE(fade, nullptr);
                                // Each man decides on this frame's view and ball.
                                const_cast<SightFade*>(fade)->Refresh(eye, ball);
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
                // The camera follows the rod's own target node, and the snap skips the easing
                // towards it.
                rig.cameras().SetRod(rod.objectToFollow);
                rig.cameras().rodCamera->Snap();
                rig.fx.Tick(3);
                const platform::Camera& camera = rig.camera();
                const std::string where = "level " + std::to_string(level + 1) + ", " +
                                          std::to_string(screen.width) + "x" + std::to_string(screen.height) +
                                          ", player rod " + std::to_string(r);
                // The goal mouth's four corners.
                const float hl = config.length * 0.5f, F = config.floorHeight;
                for (float x : {-scene::kGoalHalfWidth, scene::kGoalHalfWidth})
                    for (float y : {F, F + scene::kGoalMouthHeight})
                        EXPECT_TRUE(InView(camera, table.TransformPoint(platform::Vec3(x, y, hl))))
                            << where << ": goal mouth";
                // Both side walls' tops at the rod's line.
                const float rodZ = rod.Node().LocalPosition().z;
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
    // Waits until one of the player's rods holds the ball, because the rod view is only live
    // during such a hold.
    rig.fx.TickUntil([&] { return rig.fx.table().ActiveRod() && rig.fx.table().ActiveRod()->IsPlayer(); });
    Rod* rod = rig.fx.table().ActiveRod();
    ASSERT_NE(rod, nullptr);
    rig.fx.Tick(60);  // the blend from the start view has ended
    const platform::Camera& camera = rig.camera();
    // The first pose is the reference for the whole run, so a slow drift adds up and is caught,
    // not just jerks between two frames.
    const platform::Vec3 start = camera.Node().Position();
    const platform::Vec3 startLook = camera.Node().Forward();
    float sway = 0, turn = 0;
    const platform::Vec3 ballStart = rig.fx.ball()->Node().Position();
    float ballTravel = 0;
    // The ball runs to and fro along the rod as the juggle rolls it, 0.3 either way.
    Ball& ballRef = *rig.fx.ball();
    // At 60 frames a second 300 frames are the five seconds of the test's name, and two full
    // swings of 150 frames each.
    for (int f = 0; f < 300; ++f) {
        // The step is the slope of 0.3 times a sine with a period of 150 frames. The first step is
        // about 0.0126, and the steps add up to a swing of about 0.3 to either side of the start.
        const float step = 0.3f * 2 * 3.14159f / 150 * std::cos(2 * 3.14159f * static_cast<float>(f) / 150);
        ballRef.Move(platform::Vec3(step, 0, 0));
        rig.fx.Tick();
        // If the rod lost the ball the camera would rightly change, and the sway measured after
        // that would mean nothing.
        ASSERT_EQ(rig.fx.table().ActiveRod(), rod) << "the rod keeps juggling";
        sway = std::max(sway, glm::distance(camera.Node().Position(), start));
        // Rounding can bring the dot product of two equal directions slightly above 1, where the
        // arc cosine is not a number. The maximum would then keep its old value and hide the
        // frame, hence the cap at 1.
        turn = std::max(
            turn, glm::degrees(std::acos(std::min(1.0f, glm::dot(camera.Node().Forward(), startLook)))));
        ballTravel = std::max(ballTravel, glm::distance(rig.fx.ball()->Node().Position(), ballStart));
    }
    // A still camera proves nothing if the ball stood still too. The limit of 0.2 leaves room
    // below the planned 0.3 for what the match itself does to the ball.
    EXPECT_GT(ballTravel, 0.2f) << "the ball moved along the rod";
    EXPECT_LT(sway, 0.005f);
    // The limit is in degrees, against the view direction at the start, so a camera that stays in
    // place but turns after the ball fails here.
    EXPECT_LT(turn, 0.5f);
    EXPECT_NEAR(camera.Node().Right().y, 0, 1e-4f);
}

}  // namespace

namespace {

TEST(BallCameraTest, KeepsAKickedBallInViewToTheEndOfItsRun) {
    for (const ScreenCase& screen : kScreens)
        for (float drag : {-0.5f, 0.0f, 0.5f}) {  // about 60 degrees either way, and straight
            Rig rig(screen, 0);
            const std::string where = std::to_string(screen.width) + "x" + std::to_string(screen.height) +
                                      ", drag " + std::to_string(drag);
            // A drag only kicks when a rod holds the ball, so the input is planned after that.
            ASSERT_TRUE(rig.fx.TickUntil([&] { return rig.fx.table().ActiveRod() != nullptr; })) << where;
            rig.fx.Tick(30);
            // The input is planned in absolute frames, counted from now. For a drag of 0.5 the
            // pointer is at 0.25 on frame f + 4 and at 0.5 from f + 8 until the release on f + 20.
            const long f = rig.fx.Frame();
            rig.fx.Press(f + 1)
                .Drag(f + 4, {drag * 0.5f, 0})
                .Drag(f + 8, {drag, 0})
                .Release(f + 20, {drag, 0});
            // One tick more than the last planned frame, so the release has been handled before
            // the run is watched.
            rig.fx.Tick(21);
            int live = 0;
            for (int i = 0; i < 400; ++i) {
                rig.fx.Tick();
                // The end of the level, won or lost, ends the run early; 400 frames are the limit
                // otherwise.
                if (rig.fx.Count("EvComplete") + rig.fx.Count("EvFailed") > 0) break;
                // Frames on which another camera is live, or no ball is on the table, say nothing
                // about this view and are skipped without being counted.
                if (rig.fx.match.brain->LiveCamera() != rig.cameras().ballCamera ||
                    rig.fx.table().Balls().empty())
                    continue;
                ++live;
                EXPECT_TRUE(InView(rig.camera(), rig.fx.ball()->Node().Position()))
                    << where << ", frame " << i;
            }
            // Without this count the test would pass even if the kick failed and the free-ball
            // camera never went live.
            EXPECT_GT(live, 10) << where << ": the free-ball camera followed a run";
        }
}

}  // namespace

// The views in the whole game, under its HUD, on phone screens (CSS pixels): the opponent's
// goal mouth and the ball stay inside the safe area and clear of every drawn HUD element,
// wherever the ball stands; in landscape the men of the rod in view read large. The notched
// phones move the HUD in by their insets, and the framing must follow it.
namespace {

struct PhoneCase {
    int width, height;
    /// A notch and a home bar, or a notch at each end in landscape.
    platform::Insets notch{};
};

// Insets are sizes and not negative, so their sum is above zero as soon as one side has one.
bool HasNotch(const PhoneCase& p) {
    return p.notch.top + p.notch.right + p.notch.bottom + p.notch.left > 0;
}

// The last two repeat earlier sizes with insets added, so the same framing is tried with the HUD
// moved in.
const PhoneCase kPhones[] = {
    {390, 844}, {360, 800}, {844, 390}, {390, 844, {59, 0, 34, 0}}, {844, 390, {0, 59, 0, 59}}};

// Runs the whole game on one phone screen and gives the tests the tools to measure it. SetUp
// starts a session, lets the level and its hint come up and records the HUD's boxes. A test then
// points a camera at a rod or at the probe, snaps it, ticks a few frames, projects the goal and
// the ball to screen boxes and compares those with the recorded HUD and the screen's edges.
class PhoneViewTest : public ::testing::TestWithParam<PhoneCase> {
protected:
    void SetUp() override {
        Options o;
        o.headless = true;
        o.dataDir = (scratch.Path() / "data").string();
        o.assetsDir = TABLEFOOT_SOURCE_DIR "/assets";
        o.width = GetParam().width;
        o.height = GetParam().height;
        o.safeArea = GetParam().notch;
        SessionError error;
        session = GameSession::Start(o, error);
        ASSERT_TRUE(session) << error.message;
        Tick(90);  // the level is up and its hint shown
        camera = platform::Camera::Main(session->GetScene());
        ASSERT_NE(camera, nullptr);
        // Camera switches in the tests must show at once; a blend would leave the measured view
        // between two cameras.
        camera->Node().GetComponent<platform::CameraBrain>()->blendTime = 0;
        probe = &session->GetScene().CreateNode("probe");
        // The boxes are recorded once, after the ticks above, and the later checks compare against
        // this record, so the hint on show at this moment counts as part of the HUD.
        CollectHud();
        // An empty record would let the checks for a clear view pass without comparing anything.
        ASSERT_GE(hud.size(), 4u) << "the HUD's chips and buttons";
    }
    // The camera and probe pointers lead into the session's scene and end with it. The scratch
    // folder goes later, once the game no longer uses it.
    void TearDown() override { session.reset(); }
    void Tick(int n) {
        for (int i = 0; i < n; ++i) session->Tick();
    }
    /// Every control's hit area and every drawn element of the HUD short of a full-screen
    /// backdrop, as laid out now.
    void CollectHud() {
        std::vector<platform::Canvas*> canvases;
        platform::Canvas::Collect(session->GetScene(), canvases);
        const float screenArea = static_cast<float>(GetParam().width * GetParam().height);
        for (const platform::Canvas* canvas : canvases)
            canvas->Walk([&](const platform::UIElementView& v) {
                // Anything over a quarter of the screen is taken for a backdrop. On 390 by 844
                // that is more than 82290 square pixels; such a box would meet the goal and the
                // ball wherever they stand.
                if (v.rect.width * v.rect.height > 0.25f * screenArea) return;
                const platform::UIImage* image = v.node->GetComponent<platform::UIImage>();
                // The image's own alpha is multiplied by the one it inherits, so a solid image in
                // a faded-out panel is not counted. Buttons are recorded even when nothing is
                // drawn, because they still take touches.
                const bool drawn = image && image->color.a * v.alpha >= 0.05f;
                if (drawn || v.node->GetComponent<platform::UIButton>())
                    hud.push_back({v.rect, v.node->Name()});
            });
    }
    /// Where a screen point or box meets the HUD, or an empty text.
    std::string HudOver(platform::Rect r) const {
        // Strict comparisons mean that boxes which only share an edge do not meet. The first
        // element found gives its name for the failure message.
        for (const auto& [h, name] : hud)
            if (r.x < h.x + h.width && h.x < r.x + r.width && r.y < h.y + h.height && h.y < r.y + r.height)
                return name;
        return "";
    }
    /// Inside the screen less its insets (screen y runs up from the bottom).
    bool OnScreen(platform::Rect r) const {
        // The top inset comes off the upper end because y grows upwards: on a screen 844 high with
        // a top inset of 59, a box may reach up to 785.
        const platform::Insets& in = GetParam().notch;
        return r.x >= in.left && r.y >= in.bottom &&
               r.x + r.width <= static_cast<float>(GetParam().width) - in.right &&
               r.y + r.height <= static_cast<float>(GetParam().height) - in.top;
    }
    /// The screen box round world points.
    platform::Rect Box(std::initializer_list<platform::Vec3> points) const {
        // The corners start inside out, so the first point sets both of them and no starting value
        // can remain in the result.
        platform::Vec2 lo(1e9f), hi(-1e9f);
        for (platform::Vec3 p : points) {
            const platform::Vec3 s = camera->WorldToScreenPoint(p);
            // One point behind the camera spoils the whole box, as its projection is meaningless.
            // The far-off box returned meets no HUD element, so it is OnScreen that reports the
            // case; the two checks belong together.
            if (s.z <= 0) return {-1e6f, -1e6f, 0, 0};  // behind the view: off screen
            lo = glm::min(lo, platform::Vec2(s));
            hi = glm::max(hi, platform::Vec2(s));
        }
        return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    }
    // Projects the four corners of the opponent's goal mouth. The box is upright on the screen, so
    // when the goal is seen at an angle it is slightly larger than the mouth itself.
    platform::Rect GoalMouth() const {
        const TableConfiguration& config = *Table::Instance->config;
        const platform::SceneNode& table = Table::Instance->Node();
        const float hl = config.length * 0.5f, f = config.floorHeight;
        auto at = [&](float x, float y) { return table.TransformPoint(platform::Vec3(x, y, hl)); };
        return Box({at(-scene::kGoalHalfWidth, f),
                    at(scene::kGoalHalfWidth, f),
                    at(-scene::kGoalHalfWidth, f + scene::kGoalMouthHeight),
                    at(scene::kGoalHalfWidth, f + scene::kGoalMouthHeight)});
    }
    // Projects two opposite corners of the cube round the ball, an approximation of its outline.
    // The size comes from the first ball on the table, so there must be one.
    platform::Rect BallAt(platform::Vec3 centre) const {
        const float r = Table::Instance->Balls()[0]->Width() * 0.5f;
        return Box({centre + platform::Vec3(-r, -r, -r), centre + platform::Vec3(r, r, r)});
    }
    /// Goal mouth and ball on screen and clear of the HUD; `where` names the case.
    void ExpectClear(platform::Vec3 ball, const std::string& where) {
        const platform::Rect goal = GoalMouth(), b = BallAt(ball);
        EXPECT_TRUE(OnScreen(goal)) << where << ": the goal mouth leaves the screen";
        EXPECT_EQ(HudOver(goal), "") << where << ": the HUD covers the goal mouth";
        EXPECT_TRUE(OnScreen(b)) << where << ": the ball leaves the screen";
        EXPECT_EQ(HudOver(b), "") << where << ": the HUD covers the ball";
    }
    std::string Screen() const {
        const PhoneCase& p = GetParam();
        return std::to_string(p.width) + "x" + std::to_string(p.height) + (HasNotch(p) ? " with insets" : "");
    }
    // The callers pass the ball's world z, because the table's length runs along world x and its
    // width along z.
    std::string Where(const char* view, int rod, float x) const {
        return Screen() + ", " + view + " camera, player rod " + std::to_string(rod) + ", ball across at " +
               std::to_string(x);
    }
    /// Ball centres along a player rod's line, from one side wall to the other.
    std::vector<platform::Vec3> AlongRod(const Rod& rod) const {
        const TableConfiguration& config = *Table::Instance->config;
        const float ballY = Table::Instance->Balls()[0]->Node().Position().y;
        std::vector<platform::Vec3> out;
        // Stops 0.03 short of the wall's line on each side, since a ball's centre cannot reach the
        // wall itself.
        const float reach = config.width * 0.5f - 0.03f;
        // Steps of a quarter of the reach give nine places, from one side through the middle to
        // the other. The small allowance keeps the last one when rounding has carried x slightly
        // past the end.
        for (float x = -reach; x <= reach + 1e-4f; x += reach / 4) {
            // The rod's local x axis runs across the table; the height is then replaced by the
            // ball's, as the rod's axis lies above it.
            platform::Vec3 p = rod.Node().TransformPoint(platform::Vec3(x, 0, 0));
            out.push_back(platform::Vec3(p.x, ballY, p.z));
        }
        return out;
    }
    CameraController& Cameras() const { return *CameraController::Instance; }

    ScratchFolder scratch;
    std::unique_ptr<GameSession> session;
    platform::Camera* camera = nullptr;
    platform::SceneNode* probe = nullptr;
    std::vector<std::pair<platform::Rect, std::string>> hud;
};

TEST_P(PhoneViewTest, TheRodViewShowsTheGoalAndTheBallClearOfTheHudFromEveryRod) {
    const std::vector<Rod*>& rods = Table::Instance->PlayerRods();
    for (size_t r = 0; r < rods.size(); ++r) {
        // One snap serves all places along the rod, because this view follows the rod's target and
        // not the ball.
        Cameras().SetRod(rods[r]->objectToFollow);
        Cameras().rodCamera->Snap();
        Tick(3);
        for (platform::Vec3 ball : AlongRod(*rods[r]))
            ExpectClear(ball, Where("rod", static_cast<int>(r), ball.z));
    }
}

TEST_P(PhoneViewTest, TheAimViewKeepsTheGoalInViewAndClearOfTheHudWhereverTheBallIs) {
    const std::vector<Rod*>& rods = Table::Instance->PlayerRods();
    for (size_t r = 0; r < rods.size(); ++r)
        for (platform::Vec3 ball : AlongRod(*rods[r])) {
            // Unlike the rod view, this one depends on where the ball is, so the probe is moved
            // and the camera snapped again for each place.
            probe->SetPosition(ball);
            Cameras().SetBall(probe);
            Cameras().manCamera->Snap();
            Tick(3);
            const std::string where = Where("aim", static_cast<int>(r), ball.z);
            ExpectClear(ball, where);
            // The view turns toward the ball but stays square to the table: no roll, a
            // bounded yaw.
            const platform::Vec3 f = camera->Node().Forward();
            const float maxYaw = Cameras().manCamera->Node().GetComponent<ViewFraming>()->maxYaw;
            // Looking straight up the table is along world x, where this angle is zero. The bound
            // is read from the framing itself, so a change to its setting moves the test with it;
            // half a degree is left for rounding.
            EXPECT_LT(std::fabs(glm::degrees(std::atan2(f.z, f.x))), maxYaw + 0.5f) << where;
            EXPECT_NEAR(camera->Node().Right().y, 0, 1e-4f) << where;
        }
}

TEST_P(PhoneViewTest, TheFreeBallViewKeepsTheGoalAndTheBallInViewUpTheTable) {
    const TableConfiguration& config = *Table::Instance->config;
    const float ballY = Table::Instance->Balls()[0]->Node().Position().y;
    const platform::SceneNode& table = Table::Instance->Node();
    // The factors come to 0.625 of the table's length, so -0.6 lies 0.375 of the length behind the
    // middle and 0.5 lies 0.3125 ahead of it. Across, 0.45 of the width is just inside the wall at
    // 0.5.
    for (float along : {-0.6f, -0.2f, 0.2f, 0.5f})
        for (float across : {-0.45f, 0.0f, 0.45f}) {
            platform::Vec3 p = table.TransformPoint(
                platform::Vec3(across * config.width, 0, along * config.length * 0.5f * 2 / 1.6f));
            p.y = ballY;
            probe->SetPosition(p);
            Cameras().SetFreeBall(probe);
            Cameras().ballCamera->Snap();
            Tick(3);
            const std::string where =
                Screen() + ", ball camera, ball at " + std::to_string(along) + ", " + std::to_string(across);
            // The goal must be clear of the HUD here, but the ball only has to be on the screen:
            // in free run it may pass beneath a HUD element.
            const platform::Rect goal = GoalMouth(), b = BallAt(p);
            EXPECT_TRUE(OnScreen(goal)) << where << ": the goal mouth leaves the screen";
            EXPECT_EQ(HudOver(goal), "") << where << ": the HUD covers the goal mouth";
            EXPECT_TRUE(OnScreen(b)) << where << ": the ball leaves the screen";
        }
}

// Portrait: the pitch spans most of the width at the rod in view, its walls still on screen,
// and the goal sits high, under the top bar. Landscape: the men of the rod in view read large.
TEST_P(PhoneViewTest, TheRodViewUsesTheScreen) {
    const PhoneCase screen = GetParam();
    const float width = static_cast<float>(screen.width), height = static_cast<float>(screen.height);
    const bool portrait = screen.width < screen.height;
    const TableConfiguration& config = *Table::Instance->config;
    const std::vector<Rod*>& rods = Table::Instance->PlayerRods();
    for (size_t r = 0; r < rods.size(); ++r) {
        Cameras().SetRod(rods[r]->objectToFollow);
        Cameras().rodCamera->Snap();
        Tick(3);
        const std::string where = Screen() + ", player rod " + std::to_string(r);
        if (portrait) {
            // The two ends of the rod's line at the side walls, so the width of the box is the
            // width of the pitch at that rod.
            const platform::Rect pitch = Box({rods[r]->Node().TransformPoint({-config.width * 0.5f, 0, 0}),
                                              rods[r]->Node().TransformPoint({config.width * 0.5f, 0, 0})});
            EXPECT_TRUE(OnScreen(pitch)) << where << ": the table's width";
            // On a screen 390 wide the pitch must take up more than 331.5 pixels. Together with
            // the check before it, this bounds the framing from both sides.
            EXPECT_GT(pitch.width, 0.85f * width) << where << ": the table leaves the sides empty";
            const platform::Rect goal = GoalMouth();
            // Screen y grows upwards, so this asks for the goal's upper edge in the top quarter:
            // above 633 on a screen 844 high.
            EXPECT_GT(goal.y + goal.height, 0.75f * height) << where << ": a tall wall over the goal";
            continue;
        }
        for (const Man* man : rods[r]->men) {
            std::vector<platform::MeshRenderer*> renderers;
            man->Node().GetComponentsInChildren<platform::MeshRenderer>(renderers);
            // The height is taken over all the man's meshes together. If he had none, the
            // difference would stay hugely negative and the check below would fail rather than
            // pass.
            float lo = 1e9f, hi = -1e9f;
            for (const platform::MeshRenderer* mr : renderers) {
                if (!mr->mesh) continue;
                const platform::Mat4 m = mr->Node().LocalToWorldMatrix();
                for (const platform::Vec3& v : mr->mesh->positions) {
                    // Each vertex is projected by itself, because with the camera looking down the
                    // highest point on the screen need not be the highest in the world.
                    const float y = camera->WorldToScreenPoint(platform::Vec3(m * platform::Vec4(v, 1))).y;
                    lo = std::min(lo, y);
                    hi = std::max(hi, y);
                }
            }
            EXPECT_GE(hi - lo, 24) << where << ": a man " << hi - lo << " pixels tall";
        }
    }
}

// Test names must be unique and may not hold a comma or a space. Two sizes occur twice in kPhones,
// once plain and once with insets, so the suffix is what keeps their names apart.
INSTANTIATE_TEST_SUITE_P(Phones, PhoneViewTest, ::testing::ValuesIn(kPhones), [](const auto& phone) {
    return std::to_string(phone.param.width) + "x" + std::to_string(phone.param.height) +
           (HasNotch(phone.param) ? "Notched" : "");
});

}  // namespace
