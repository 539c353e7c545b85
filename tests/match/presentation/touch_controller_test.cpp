// Aim gestures from pointer input: which of the four events a press, drag, rise or release
// gives, and when.
#include "match/presentation/touch_controller.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "match/presentation/direction_visualiser.h"
#include "match/presentation/touch_visualizer.h"
#include "match/table/table.h"
#include "platform/core/scene.h"
#include "support/progress_stub.h"

namespace {

/// A scene with the aim's three components, recording the events in order.
struct AimRig {
    explicit AimRig(float dpi = 100, float frameTime = 1.0f / 60) {
        scene.GetTime().unscaledDeltaTime = frameTime;
        scene.GetInput().screen.dpi = dpi;
        visualiser = scene.CreateNode("visualiser").AddComponent<DirectionVisualiser>();
        band = scene.CreateNode("band").AddComponent<TouchVisualizer>();
        platform::SceneNode& node = scene.CreateNode("touch");
        // The node stays inactive while the component is added, so the band is already assigned
        // when the controller first becomes active.
        node.SetActive(false);
        touch = node.AddComponent<TouchController>();
        touch->touchVisualizer = band;
        node.SetActive(true);
        // The controller's events are static and shared by all rigs, and these handlers capture
        // this rig, so each subscription is kept for the destructor to dispose of.
        subs.push_back(TouchController::EvMouseDown.Subscribe([this] { events.push_back("down"); }));
        subs.push_back(TouchController::EvMouseRelease.Subscribe([this] { events.push_back("release"); }));
        // Aiming is counted separately because it fires on each aiming frame and would swamp the
        // short event lists the tests compare.
        subs.push_back(TouchController::EvAiming.Subscribe([this] { ++aimingFrames; }));
        subs.push_back(TouchController::EvKick.Subscribe([this](float a) {
            events.push_back("kick");
            kickAngle = a;
        }));
    }
    ~AimRig() {
        // Without this, the static events would still call handlers of a destroyed rig when the
        // next test fires them.
        for (auto& s : subs) s.Dispose();
    }

    void Frame() { scene.Tick(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    /// Pointer events for the next frame, in inches from the screen's centre.
    void Down(float x = 0, float y = 0) { Queue(platform::PointerAction::Down, x, y); }
    void Move(float x, float y) { Queue(platform::PointerAction::Move, x, y); }
    void Up(float x = 0, float y = 0) { Queue(platform::PointerAction::Up, x, y); }
    // Fires the table's static event directly, with a null rod, so the tests need no table in the
    // scene.
    void RodReady() { Table::EvRodActive.Fire(nullptr); }

    platform::Scene scene;
    DirectionVisualiser* visualiser;
    TouchVisualizer* band;
    TouchController* touch;
    std::vector<std::string> events;
    int aimingFrames = 0;
    float kickAngle = 0;
    std::vector<platform::Subscription> subs;

private:
    // Turns inches from the centre into pixels of the screen as it is at the time of the call: at
    // 100 dpi on a 540-pixel width, x = 1 becomes pixel 370. A test that changes the screen must
    // do so before queueing. A density of 0 counts as 96.
    void Queue(platform::PointerAction a, float x, float y) {
        const platform::Screen& s = scene.GetInput().screen;
        const float dpi = s.dpi > 0 ? s.dpi : 96;
        scene.GetInput().QueuePointer(a,
                                      platform::Vec2(static_cast<float>(s.width) / 2 + x * dpi,
                                                     static_cast<float>(s.height) / 2 + y * dpi));
    }
};

using Events = std::vector<std::string>;

TEST(TouchControllerTest, APressWithoutAReadyRodDoesNothingButItsReleaseHides) {
    AimRig rig;
    rig.Frame();
    rig.Down();
    rig.Frames(20);
    EXPECT_TRUE(rig.events.empty());
    EXPECT_FALSE(rig.visualiser->Node().ActiveSelf());
    // Shown by hand so the release has something to hide. The visualiser was already hidden, so
    // the check below would otherwise pass whatever the release did.
    rig.visualiser->Show();
    rig.Up();
    rig.Frame();
    EXPECT_TRUE(rig.events.empty());
    EXPECT_FALSE(rig.visualiser->Node().ActiveSelf());
    EXPECT_FALSE(rig.band->Node().ActiveSelf());
}

TEST(TouchControllerTest, HowLongThePressLastedDecidesBetweenKickAndRelease) {
    struct Case {
        float frameTime;
        int heldFrames;
        Events events;
    };
    // The press is read in the first held frame and the release one frame after the last, so the
    // time between them is heldFrames intervals. 12 / 60 = 0.2 s already kicks. With 0.01 s
    // frames, 20 would sit on the limit, where rounding of the sum decides, so 19 and 21 stand
    // either side.
    const Case cases[] = {
        {1.0f / 60, 12, {"down", "kick"}},     // 0.2 s
        {1.0f / 60, 11, {"down", "release"}},  // 0.183 s
        {0.01f, 19, {"down", "release"}},      // 0.19 s
        {0.01f, 21, {"down", "kick"}},
    };
    for (const Case& c : cases) {
        AimRig rig(100, c.frameTime);
        rig.RodReady();
        rig.Down();
        rig.Frames(c.heldFrames);
        rig.Up();
        rig.Frame();
        EXPECT_EQ(rig.events, c.events) << c.heldFrames << " frames of " << c.frameTime;
        EXPECT_FALSE(rig.visualiser->Node().ActiveSelf());
        EXPECT_FALSE(rig.band->Node().ActiveSelf());
    }
}

TEST(TouchControllerTest, AShortTapKeepsTheRodReadyAndAKickUsesItUp) {
    AimRig rig;
    rig.RodReady();
    rig.Down();
    // Three frames are 0.05 s, too short for a kick. RodReady is not called again, so the second
    // press can aim only if the tap left the rod ready.
    rig.Frames(3);
    rig.Up();
    rig.Frame();
    rig.Down();
    rig.Frames(15);
    rig.Up();
    rig.Frame();
    EXPECT_EQ(rig.events, (Events{"down", "release", "down", "kick"}));
    EXPECT_FALSE(rig.touch->IsRodActive());

    rig.Down();
    rig.Frames(15);
    rig.Up();
    rig.Frame();
    // The third press lasts as long as the one that kicked, yet it adds nothing, not even a
    // "down".
    EXPECT_EQ(rig.events.size(), 4u) << "after a kick presses wait for the next ready rod";
}

TEST(TouchControllerTest, SidewaysTravelTurnsTheAimClampedAndTheKickCarriesIt) {
    AimRig rig;
    rig.RodReady();
    rig.Down(0, 0);
    rig.Frame();
    EXPECT_EQ(rig.visualiser->CurrentAngle(), 0) << "the first aiming frame adds nothing";
    rig.Move(1, 0);  // 1 inch right: -120, clamped
    rig.Frame();
    EXPECT_FLOAT_EQ(rig.visualiser->CurrentAngle(), -65);
    // The clamp is applied to the stored angle, and the overshoot is dropped: -65 + 30 = -35. Had
    // the full -120 been kept, the sum would be -90 and the aim would still be stuck at -65.
    rig.Move(0.75f, 0);  // back 0.25 inch: +30 at once
    rig.Frame();
    EXPECT_FLOAT_EQ(rig.visualiser->CurrentAngle(), -35);
    // With the three frames above this makes 13, about 0.217 s, so the release counts as a kick.
    rig.Frames(10);
    rig.Up(0.75f, 0);
    rig.Frame();
    EXPECT_EQ(rig.events, (Events{"down", "kick"}));
    EXPECT_FLOAT_EQ(rig.kickAngle, -35);
    EXPECT_EQ(rig.visualiser->CurrentAngle(), 0) << "hiding resets the angle after the kick read it";
}

TEST(TouchControllerTest, TheSameDragGivesOppositeAnglesUnderTheTwoSchemes) {
    const struct {
        const char* scheme;
        bool inverse;
        float angle;
    } cases[] = {{"no scheme", false, -30}, {"same way", false, -30}, {"inverse", true, 30}};
    for (const auto& c : cases) {
        AimRig rig;
        // Converting one side to std::string compares the text; two plain char pointers would
        // compare addresses.
        if (c.scheme != std::string("no scheme"))
            rig.scene.CreateNode("settings").AddComponent<DragSchemeStub>()->inverse = c.inverse;
        rig.RodReady();
        rig.Down(0, 0);
        rig.Frame();
        rig.Move(0.25f, 0);  // a quarter inch to the right
        // The finger rests at its new place for 15 frames, yet the angle stays at 0.25 × 120 = 30
        // degrees. The aim adds the travel since the last frame, not the distance from the press.
        rig.Frames(15);
        rig.Up(0.25f, 0);
        rig.Frame();
        EXPECT_EQ(rig.events, (Events{"down", "kick"})) << c.scheme;
        EXPECT_FLOAT_EQ(rig.kickAngle, c.angle) << c.scheme;
    }
}

TEST(TouchControllerTest, AReleaseMissedWhilePausedGivesTheAimUpOnResume) {
    AimRig rig;
    rig.RodReady();
    rig.Down();
    // 20 frames are 0.33 s, long enough for a kick, so the "release" on resume comes from the
    // missed lift and not from a short press.
    rig.Frames(20);
    rig.scene.paused = true;
    rig.Up();
    rig.Frames(5);
    EXPECT_EQ(rig.events, (Events{"down"})) << "nothing happens while paused";
    rig.scene.paused = false;
    rig.Frame();
    EXPECT_EQ(rig.events, (Events{"down", "release"}));
    EXPECT_FALSE(rig.visualiser->Node().ActiveSelf());
    EXPECT_TRUE(rig.touch->IsRodActive()) << "the rod still waits for a kick";
}

TEST(TouchControllerTest, RisingMoreThanTheReleaseHeightAboveTheLowestPointGivesTheAimUp) {
    struct Case {
        std::vector<float> ys;  // finger heights, in inches, one a frame
        bool givenUp;
    };
    // The press itself at height 0 counts as a possible lowest point, which is what the second and
    // third cases are measured from. In the first, the finger sinks to -1, and only the last step,
    // to -0.4, passes the half-inch limit.
    const Case cases[] = {
        {{-0.5f, -1, -0.7f, -0.4f}, true},  // 0.6 above the lowest point
        {{0.25f, 0.5f}, false},             // exactly 0.5 straight up: not strictly greater
        {{0.3f, 0.6f}, true},
    };
    for (const Case& c : cases) {
        AimRig rig;
        rig.RodReady();
        rig.Down();
        rig.Frame();
        // Taken after the press's own frame, so the difference counts just the frames in which the
        // finger moved.
        const int aimingBefore = rig.aimingFrames;
        for (float y : c.ys) {
            rig.Move(0, y);
            rig.Frame();
        }
        EXPECT_EQ(rig.events, (c.givenUp ? Events{"down", "release"} : Events{"down"}));
        EXPECT_EQ(rig.aimingFrames - aimingBefore, static_cast<int>(c.ys.size()))
            << "the aiming event of the rising frame comes before the release";
        EXPECT_EQ(rig.touch->IsAiming(), !c.givenUp);
        if (c.givenUp) {
            EXPECT_FALSE(rig.band->Node().ActiveSelf());
            // A wide drag held well past the kick time, with the finger still down. It must
            // neither kick nor begin a new aim, which would show as another "down".
            rig.Move(2, -3);
            rig.Frames(20);
            rig.Up();
            rig.Frame();
            EXPECT_EQ(rig.events, (Events{"down", "release"})) << "the rest of that press changes nothing";
        }
    }
}

TEST(TouchControllerTest, AFingerAlreadyDownStartsTheAimInsideTheRodActiveDelivery) {
    AimRig rig;
    rig.Down();
    rig.Frames(5);
    bool downDuringReady = false;
    // Subscribed after the controller, the probe looks at the events while the fire is still being
    // delivered. It would see nothing if the controller put its start off until the next frame.
    auto probe = Table::EvRodActive.Subscribe([&](Rod*) { downDuringReady = !rig.events.empty(); });
    rig.RodReady();
    probe.Dispose();
    EXPECT_TRUE(downDuringReady) << "EvMouseDown fired from inside the EvRodActive fire";
    // No frame has run since RodReady, so the aim and its arrow must already be on at this point.
    EXPECT_TRUE(rig.touch->IsAiming());
    EXPECT_TRUE(rig.visualiser->Node().ActiveSelf());
}

/// What one press did: its events and the aim angle after every frame.
struct PressTrace {
    Events events;
    std::vector<float> angles;
    // Stays 0 when the press ends in a release, so comparing two given-up presses by this field
    // proves nothing; their events do that.
    float kickAngle = 0;
};

/// The browser's render scale resized the canvas under a held finger: the pixel size and the
/// density change together, the finger stays where it was. `scaleAt` is the frame of the change,
/// which brings no pointer event of its own (the finger rests, its last position is stale).
PressTrace Press(const std::vector<platform::Vec2>& path, float fromScale, float toScale, size_t scaleAt) {
    AimRig rig;
    // Size and density shrink by the same factor, which keeps the screen's size in inches: 540
    // pixels at 100 dpi and 324 at 60 are both 5.4 inches.
    auto scaleTo = [&](float k) {
        rig.scene.GetInput().screen =
            platform::Screen{static_cast<int>(540 * k), static_cast<int>(960 * k), 100 * k};
    };
    // Must come before the press, since the rig converts inches to pixels with the screen of that
    // moment.
    scaleTo(fromScale);
    rig.RodReady();
    rig.Down(path[0].x, path[0].y);
    rig.Frame();
    PressTrace trace;
    for (size_t i = 1; i < path.size(); ++i) {
        // The point at this index repeats the one before it in each gesture, so leaving out its
        // move matches a resting finger.
        if (i == scaleAt) {
            scaleTo(toScale);
        } else {
            rig.Move(path[i].x, path[i].y);
        }
        rig.Frame();
        trace.angles.push_back(rig.visualiser->CurrentAngle());
    }
    // These frames take even the shortest path past the 0.2 s kick limit. The release is then
    // queued at the last point, so it adds no travel of its own.
    rig.Frames(12);
    rig.Up(path.back().x, path.back().y);
    rig.Frame();
    trace.events = rig.events;
    trace.kickAngle = rig.kickAngle;
    return trace;
}

TEST(TouchControllerTest, ARenderScaleChangedMidPressChangesNeitherTheAimNorTheGiveUp) {
    using V = platform::Vec2;
    // At 2.05 inches right of the centre the finger is at pixel 475 at scale 1, but at 285 at
    // scale 0.6. Taking the old 475 for a position on the new screen would read as a jump of 190 /
    // 60, about 3.2 inches, enough to throw the aim to its clamp.
    const struct {
        const char* what;
        std::vector<V> path;  // inches from the centre, one a frame
        size_t scaleAt;
    } gestures[] = {
        // Far from the centre, where a stale position in old pixels swung the aim the most.
        {"a drag near the right edge", {V(2, 0), V(2.05f, 0), V(2.05f, 0), V(2.1f, 0), V(2.12f, 0)}, 2},
        {"a drag on the left", {V(-2, -1), V(-2.1f, -1), V(-2.1f, -1), V(-2.2f, -1)}, 2},
        // 0.45 inch above the lowest point holds; 0.55 gives up.
        {"a rise that stays below the band's top", {V(1, -1), V(1, -1.3f), V(1, -1.3f), V(1, -0.85f)}, 2},
        {"a rise past the band's top", {V(1, -1), V(1, -1.3f), V(1, -1.3f), V(1, -0.75f)}, 2},
    };
    const std::pair<float, float> scales[] = {{1, 0.6f}, {0.6f, 1}, {1, 0.4f}};
    for (const auto& g : gestures) {
        // The steady run also skips the move at scaleAt, so the change of scale is the only
        // difference between the two runs.
        const PressTrace steady = Press(g.path, 1, 1, g.scaleAt);
        for (const auto& [from, to] : scales) {
            const PressTrace changed = Press(g.path, from, to, g.scaleAt);
            EXPECT_EQ(changed.events, steady.events) << g.what << ", scale " << from << " to " << to;
            // Stops the test on a mismatch, because the loop below indexes both lists by the
            // steady one's length.
            ASSERT_EQ(changed.angles.size(), steady.angles.size());
            for (size_t i = 0; i < steady.angles.size(); ++i)
                EXPECT_NEAR(changed.angles[i], steady.angles[i], 0.05f)
                    << g.what << ", frame " << i + 1 << ", scale " << from << " to " << to;
            EXPECT_NEAR(changed.kickAngle, steady.kickAngle, 0.05f) << g.what;
        }
    }
    // The figures the steady runs stand for.
    EXPECT_NEAR(Press(gestures[0].path, 1, 1, 2).kickAngle, -14.4f, 0.01f);
    EXPECT_EQ(Press(gestures[2].path, 1, 1, 2).events, (Events{"down", "kick"}));
    // The height is measured from the lowest point, -1.3, which gives 0.55. From the press at -1
    // the finger has risen just 0.25 inch, and the aim would have held.
    EXPECT_EQ(Press(gestures[3].path, 1, 1, 2).events, (Events{"down", "release"}));
}

TEST(TouchControllerTest, ADeviceWithoutADensityMeasuresInchesAt96Dpi) {
    AimRig rig(0);
    rig.RodReady();
    rig.Down(0, 0);
    rig.Frame();
    // Queued in raw pixels, so the expected angle does not lean on the rig's own 96 dpi fallback.
    // 48 / 96 is half an inch, and half of 120 degrees is 60, just inside the clamp of 65. Travel
    // to the left turns the aim the positive way.
    rig.scene.GetInput().QueuePointer(platform::PointerAction::Move,
                                      platform::Vec2(270 - 48, 480));  // half an inch left
    rig.Frame();
    EXPECT_FLOAT_EQ(rig.visualiser->CurrentAngle(), 60);
}

}  // namespace
