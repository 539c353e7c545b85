// The whole game with and without the device's reduced-motion setting: a won level switches to
// the goal's camera with a sweep and confetti, or with a cut and none.
#include <gtest/gtest.h>

#include "app/game_session.h"
#include "match/table/table.h"
#include "platform/camera/camera_brain.h"
#include "platform/core/scene.h"
#include "platform/storage/storage.h"
#include "support/scratch_folder.h"

namespace {

TEST(ReducedMotionSceneTest, AWinCutsToTheGoalWithoutConfettiWhenMotionIsReduced) {
    for (const bool reduced : {false, true}) {
        SCOPED_TRACE(reduced ? "reduced motion" : "full motion");
        ScratchFolder scratch;
        Options o;
        o.headless = true;
        o.dataDir = (scratch.Path() / "data").string();
        o.assetsDir = TABLEFOOT_SOURCE_DIR "/assets";
        o.reducedMotion = reduced;
        SessionError error;
        auto s = GameSession::Start(o, error);
        ASSERT_TRUE(s) << error.message;
        for (int i = 0; i < 90; ++i) s->Tick();
        Table::EvComplete.Fire(0);
        s->Tick();
        platform::Scene& scene = s->GetScene();
        const platform::CameraBrain* brain = scene.First<platform::CameraBrain>();
        ASSERT_NE(brain, nullptr);
        EXPECT_EQ(brain->IsBlending(), !reduced);
        platform::SceneNode* confetti = nullptr;
        for (int i = 0; i < scene.RootCount() && !confetti; ++i)
            confetti = scene.GetRoot(i)->FindChild("particles");
        ASSERT_NE(confetti, nullptr);
        EXPECT_EQ(confetti->ActiveSelf(), !reduced);
        s.reset();
    }
}

}  // namespace
