// The device's reduced-motion preference, as the platform reports it with the screen: camera
// changes cut and the confetti stays off while it is set, and both come back when it is not.
#include "match/presentation/looks/reduced_motion.h"

#include <gtest/gtest.h>

#include "platform/camera/camera_brain.h"
#include "platform/core/scene.h"

namespace {

TEST(ReducedMotionTest, CutsAndNoConfettiWhileTheDeviceAsksForLessMotion) {
    platform::Scene scene;
    auto* brain = scene.CreateNode("camera").AddComponent<platform::CameraBrain>();
    brain->blendTime = 0.4f;
    platform::SceneNode& confetti = scene.CreateNode("confetti");
    confetti.SetActive(false);
    auto* motion = scene.CreateNode("motion").AddComponent<ReducedMotion>();
    motion->brain = brain;
    motion->blendTime = 0.4f;
    motion->confetti = &confetti;

    struct Step {
        bool reduced;
        float blend;
        bool confettiShows;  // after the flow switched it on this frame
    };
    for (const Step step : {Step{false, 0.4f, true}, Step{true, 0.0f, false}, Step{false, 0.4f, true}}) {
        scene.GetInput().screen.reducedMotion = step.reduced;
        confetti.SetActive(true);  // a win, as the game controller shows it
        scene.Tick();
        EXPECT_FLOAT_EQ(brain->blendTime, step.blend) << "reduced " << step.reduced;
        EXPECT_EQ(confetti.ActiveSelf(), step.confettiShows) << "reduced " << step.reduced;
    }
}

}  // namespace
