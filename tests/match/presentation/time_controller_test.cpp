// Slow motion: smooth transitions that reverse from where they are, and an instant reset.
#include "match/presentation/time_controller.h"

#include <gtest/gtest.h>

#include "platform/core/scene.h"
#include "support/log_capture.h"

namespace {

class TimeControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        controller = scene.CreateNode("time").AddComponent<TimeController>();
        controller->timeTransitionCurve = platform::Curve::Linear(0, 0, 1, 1);
        controller->timeTransitionDuration = 0.5f;
        controller->slowMoValue = 0.2f;
    }
    float Scale() { return scene.GetTime().timeScale; }
    platform::Scene scene;
    TimeController* controller = nullptr;
};

TEST_F(TimeControllerTest, SlowMoOffHalfWayReversesFromTheHalfWayScale) {
    LogCapture log;
    controller->SlowMoOn();
    // Scaled time: each frame of the transition advances 1/60 × the current scale.
    while (Scale() > 0.6f) scene.Tick();
    const float halfWay = Scale();
    controller->SlowMoOff();
    scene.Tick();
    EXPECT_GE(Scale(), halfWay);  // heads back up from where it was, no jump to 0.2 or 1
    EXPECT_LT(Scale(), 1.0f);
    for (int i = 0; i < 120; ++i) scene.Tick();
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"slowmo on", "slowmo off"}));
}

TEST_F(TimeControllerTest, ResetGivesExactlyOneAtOnceAndTheOldTransitionNoLongerActs) {
    controller->SlowMoOn();
    for (int i = 0; i < 10; ++i) scene.Tick();
    ASSERT_LT(Scale(), 1.0f);
    controller->Reset();
    EXPECT_EQ(Scale(), 1.0f);
    for (int i = 0; i < 60; ++i) scene.Tick();
    EXPECT_EQ(Scale(), 1.0f);
}

TEST_F(TimeControllerTest, SlowMoOffAtNormalSpeedChangesNothingVisible) {
    controller->SlowMoOff();
    for (int i = 0; i < 40; ++i) {
        scene.Tick();
        EXPECT_FLOAT_EQ(Scale(), 1.0f);
    }
}

}  // namespace
