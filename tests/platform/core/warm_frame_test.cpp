// A warm frame allocates nothing: subscribers, updates, tweens, late updates, every-frame stream.
#include <gtest/gtest.h>

#include "platform/core/scene.h"
#include "platform/core/subject.h"
#include "platform/tween/tween_engine.h"
#include "support/alloc_counter.h"

namespace {

platform::Subject<float> aimed;

struct Aimer : platform::Component {
    float sum = 0;
    void Awake() override {
        Bind(aimed.Subscribe([this](float a) { sum += a; }));
        Bind(GetScene().EveryFrame().Subscribe([this](const platform::Unit&) { sum += 1; }));
    }
    void Start() override {
        // Endless tweens of every kind, as rods and coins run them.
        platform::TweenEngine& t = GetScene().Tweens();
        t.LocalX(&Node(), 1, 0.5f).Ease(platform::Curve::EaseInOut()).Repeat().Owner(this).Start();
        t.RotateAround(&Node(), platform::Vec3(1, 0, 0), 360, 2).Repeat().Owner(this).Start();
        t.LocalScale(&Node(), platform::Vec3(2), 0.3f)
            .Ease(platform::Easing::OutBounce)
            .Repeat()
            .Owner(this)
            .Start();
        t.Value(0, 1, 0.25f).OnUpdate([this](float v) { sum += v; }).Repeat().Owner(this).Start();
    }
    void Update() override { aimed.Fire(0.5f); }
    void LateUpdate() override { sum *= 0.5f; }
};

TEST(WarmFrameTest, TickingAWarmSceneAllocatesNothing) {
    platform::Scene scene;
    for (int i = 0; i < 8; ++i) scene.CreateNode("aimer").AddComponent<Aimer>();
    for (int i = 0; i < 10; ++i) scene.Tick();  // warm: first-frame callbacks done, buffers sized

    alloc_counter::Scope scope;
    for (int i = 0; i < 120; ++i) scene.Tick();
    EXPECT_EQ(scope.Allocations(), 0u);
}

}  // namespace
