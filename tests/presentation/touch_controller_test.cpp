// Aim gestures from pointer input: which of the four events a press, drag, rise or release
// gives, and when.
#include "presentation/touch_controller.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flow/player_settings.h"
#include "platform/core/scene.h"
#include "presentation/direction_visualiser.h"
#include "presentation/touch_visualizer.h"
#include "table/table.h"

namespace {

/// A scene with the aim's three components, recording the events in order.
struct AimRig {
    // Screen density and frame time are set before any component exists. The touch node stays
    // inactive while its band is assigned, so whatever the controller does on activation already
    // finds touchVisualizer filled in.
    explicit AimRig(float dpi = 100, float frameTime = 1.0f / 60) {
        scene.GetTime().unscaledDeltaTime = frameTime;
        scene.GetInput().screen.dpi = dpi;
        visualiser = scene.CreateNode("visualiser").AddComponent<DirectionVisualiser>();
        band = scene.CreateNode("band").AddComponent<TouchVisualizer>();
        platform::SceneNode& node = scene.CreateNode("touch");
        node.SetActive(false);
        touch = node.AddComponent<TouchController>();
        touch->touchVisualizer = band;
        node.SetActive(true);
        // These events are static, shared by each rig a test builds, and the handlers capture
        // this. The subscriptions are therefore kept in subs, and the destructor ends them.
        subs.push_back(TouchController::EvMouseDown.Subscribe([this] { events.push_back("down"); }));
        subs.push_back(TouchController::EvMouseRelease.Subscribe([this] { events.push_back("release"); }));
        // Aiming frames are only counted, not added to events, so the expected lists hold just
        // down, release and kick.
        subs.push_back(TouchController::EvAiming.Subscribe([this] { ++aimingFrames; }));
        subs.push_back(TouchController::EvKick.Subscribe([this](float a) {
            events.push_back("kick");
            kickAngle = a;
        }));
    }
    // Without this, a later rig's events would also run handlers that point into this destroyed
    // one; the table-driven tests build a new rig per case.
    ~AimRig() {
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
    // Announces a ready rod through the table's static event. The rod passed is null and no table
    // is built, so handlers can't count on a real rod here.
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
    // Turns inches into pixels around (270, 480). At 100 dpi a quarter inch to the right becomes x
    // = 295; a screen without a density is taken as 96 dpi.
    void Queue(platform::PointerAction a, float x, float y) {
        const float dpi = scene.GetInput().screen.dpi > 0 ? scene.GetInput().screen.dpi : 96;
        scene.GetInput().QueuePointer(a, platform::Vec2(270 + x * dpi, 480 + y * dpi));
    }
};

using Events = std::vector<std::string>;

// The press is held for 20 frames, a third of a second, long enough to kick had a rod been ready.
// The missing events therefore come from the rod, not from a short press.
TEST(TouchControllerTest, APressWithoutAReadyRodDoesNothingButItsReleaseHides) {
    AimRig rig;
    rig.Frame();
    rig.Down();
    rig.Frames(20);
    EXPECT_TRUE(rig.events.empty());
    EXPECT_FALSE(rig.visualiser->Node().ActiveSelf());
    // Shown by hand, because no aim ever started; otherwise the check after the release would pass
    // with nothing to hide.
    rig.visualiser->Show();
    rig.Up();
    rig.Frame();
    EXPECT_TRUE(rig.events.empty());
    EXPECT_FALSE(rig.visualiser->Node().ActiveSelf());
    EXPECT_FALSE(rig.band->Node().ActiveSelf());
}

// The limit is time, not a number of frames: 12 frames of 1/60 s kick, while 19 frames of 0.01 s,
// more frames but only 0.19 s, release.
TEST(TouchControllerTest, HowLongThePressLastedDecidesBetweenKickAndRelease) {
    struct Case {
        float frameTime;
        int heldFrames;
        Events events;
    };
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
        // The queued press is taken up by the first of these frames, and the queued release by the
        // extra Frame after them, so the finger is down for heldFrames frames.
        rig.Frames(c.heldFrames);
        rig.Up();
        rig.Frame();
        EXPECT_EQ(rig.events, c.events) << c.heldFrames << " frames of " << c.frameTime;
        EXPECT_FALSE(rig.visualiser->Node().ActiveSelf());
        EXPECT_FALSE(rig.band->Node().ActiveSelf());
    }
}

// Three frames are 0.05 s, a tap that gives release and leaves the rod ready. The second press, 15
// frames or 0.25 s, kicks without another RodReady; the third, just as long, adds no event.
TEST(TouchControllerTest, AShortTapKeepsTheRodReadyAndAKickUsesItUp) {
    AimRig rig;
    rig.RodReady();
    rig.Down();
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
    EXPECT_EQ(rig.events.size(), 4u) << "after a kick presses wait for the next ready rod";
}

// One inch of travel is worth 120 degrees, with the sign turned round. The clamped angle is what
// is kept: moving back 30 from -65 gives -35 at once, whereas keeping the full -120 would give -90
// and still show -65.
TEST(TouchControllerTest, SidewaysTravelTurnsTheAimClampedAndTheKickCarriesIt) {
    AimRig rig;
    rig.RodReady();
    rig.Down(0, 0);
    rig.Frame();
    EXPECT_EQ(rig.visualiser->CurrentAngle(), 0) << "the first aiming frame adds nothing";
    rig.Move(1, 0);  // 1 inch right: -120, clamped
    rig.Frame();
    EXPECT_FLOAT_EQ(rig.visualiser->CurrentAngle(), -65);
    rig.Move(0.75f, 0);  // back 0.25 inch: +30 at once
    rig.Frame();
    EXPECT_FLOAT_EQ(rig.visualiser->CurrentAngle(), -35);
    // With the three frames before, the press lasts 13 frames, about 0.217 s, enough for a kick.
    // The release comes at the same x, so it adds no travel.
    rig.Frames(10);
    rig.Up(0.75f, 0);
    rig.Frame();
    EXPECT_EQ(rig.events, (Events{"down", "kick"}));
    EXPECT_FLOAT_EQ(rig.kickAngle, -35);
    EXPECT_EQ(rig.visualiser->CurrentAngle(), 0) << "hiding resets the angle after the kick read it";
}

// A quarter inch is worth 30 degrees, well inside the clamp of 65, so both signs come through
// uncut. A scheme name that isn't recognised behaves like SameWayDragControls.
TEST(TouchControllerTest, TheSameDragGivesOppositeAnglesUnderTheTwoSchemes) {
    const struct {
        const char* scheme;
        float angle;
    } cases[] = {{"SameWayDragControls", -30}, {"InverseDragControls", 30}, {"unknown", -30}, {"", -30}};
    for (const auto& c : cases) {
        AimRig rig;
        // The settings component is added to the rig's own scene and its scheme chosen before the
        // press, so the whole drag runs under one scheme.
        rig.scene.CreateNode("settings").AddComponent<PlayerSettings>()->SettingsData->controlsType =
            c.scheme;
        rig.RodReady();
        rig.Down(0, 0);
        rig.Frame();
        rig.Move(0.25f, 0);  // a quarter inch to the right
        rig.Frames(15);
        rig.Up(0.25f, 0);
        rig.Frame();
        EXPECT_EQ(rig.events, (Events{"down", "kick"})) << c.scheme;
        EXPECT_FLOAT_EQ(rig.kickAngle, c.angle) << c.scheme;
    }
}

// The press has already lasted 20 frames when the pause begins, so an ordinary release would kick.
// A release that arrives during the pause gives the aim up instead, and the rod stays ready.
TEST(TouchControllerTest, AReleaseMissedWhilePausedGivesTheAimUpOnResume) {
    AimRig rig;
    rig.RodReady();
    rig.Down();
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

// The rise is measured from the lowest point reached, not from where the press began: in the first
// case -0.4 is still below the starting height of 0, yet 0.6 above the low of -1.
TEST(TouchControllerTest, RisingMoreThanTheReleaseHeightAboveTheLowestPointGivesTheAimUp) {
    struct Case {
        std::vector<float> ys;  // finger heights, in inches, one a frame
        bool givenUp;
    };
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
        // Taken after the press has had its own frame, so the difference counts one aiming event
        // per height, including the frame that gives the aim up.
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
            // Long enough and far enough to turn and kick a live aim. Once given up, the same
            // press can neither resume the aim nor kick when it ends.
            rig.Move(2, -3);
            rig.Frames(20);
            rig.Up();
            rig.Frame();
            EXPECT_EQ(rig.events, (Events{"down", "release"})) << "the rest of that press changes nothing";
        }
    }
}

// No frame runs between RodReady and the checks, so the aim can't have been started by a tick; it
// has to start within the event itself.
TEST(TouchControllerTest, AFingerAlreadyDownStartsTheAimInsideTheRodActiveDelivery) {
    AimRig rig;
    rig.Down();
    rig.Frames(5);
    bool downDuringReady = false;
    // The probe subscribes after the rig is built, and must find the press already recorded when
    // its turn comes in the same Fire. It captures locals by reference, so it is disposed as soon
    // as the event has gone out.
    auto probe = Table::EvRodActive.Subscribe([&](Rod*) { downDuringReady = !rig.events.empty(); });
    rig.RodReady();
    probe.Dispose();
    EXPECT_TRUE(downDuringReady) << "EvMouseDown fired from inside the EvRodActive fire";
    EXPECT_TRUE(rig.touch->IsAiming());
    EXPECT_TRUE(rig.visualiser->Node().ActiveSelf());
}

TEST(TouchControllerTest, ADeviceWithoutADensityMeasuresInchesAt96Dpi) {
    AimRig rig(0);
    rig.RodReady();
    rig.Down(0, 0);
    rig.Frame();
    // Given in pixels rather than through Move, which has a 96 dpi fallback of its own. 48 pixels
    // at 96 dpi are half an inch, worth 60 degrees, just inside the clamp of 65.
    rig.scene.GetInput().QueuePointer(platform::PointerAction::Move,
                                      platform::Vec2(270 - 48, 480));  // half an inch left
    rig.Frame();
    EXPECT_FLOAT_EQ(rig.visualiser->CurrentAngle(), 60);
}

}  // namespace
