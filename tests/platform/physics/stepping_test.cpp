// Fixed steps from scaled time, and a warm world that allocates nothing.
#include <LinearMath/btAlignedAllocator.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdlib>

#include "physics_test_context.h"
#include "support/alloc_counter.h"

namespace {

TEST(SteppingTest, StepsFollowScaledTimeAtTwoHundredFortyHertz) {
    struct Case {
        float timeScale;
        int64_t steps;  // in 60 frames of 1/60 s
    };
    for (const Case c : {Case{1, 240}, Case{0.5f, 120}, Case{0.25f, 60}, Case{2, 480}, Case{0, 0}}) {
        SCOPED_TRACE(c.timeScale);
        PhysicsTestContext ctx;
        ctx.scene.GetTime().timeScale = c.timeScale;
        ctx.Frames(60);
        EXPECT_EQ(ctx.Steps(), c.steps);
    }
}

TEST(SteppingTest, LeftoverTimeCarriesToTheNextFrame) {
    PhysicsTestContext ctx;
    ctx.scene.GetTime().timeScale = 0.3f;  // 1.2 steps a frame
    ctx.Frames(1);
    EXPECT_EQ(ctx.Steps(), 1);
    ctx.Frames(4);
    EXPECT_EQ(ctx.Steps(), 6);
}

std::atomic<size_t> bulletAllocations{0};
void* CountingAlloc(size_t size) {
    bulletAllocations.fetch_add(1, std::memory_order_relaxed);

    return std::malloc(size);
}
void PlainFree(void* p) {
    std::free(p);
}

/// Slides a node to and fro along x, as a rod's pattern does.
class Slider : public platform::Component {
public:
    float phase = 0;
    void Update() override {
        phase += 0.05f;
        platform::Vec3 p = Node().LocalPosition();
        p.x = 0.3f * std::sin(phase);
        Node().SetLocalPosition(p);
    }
};

/// Counts contacts without allocating.
class Counter : public platform::Component {
public:
    int count = 0;
    void OnTriggerEnter(platform::Collider&) override { ++count; }
    void OnCollisionEnter(platform::Collider&) override { ++count; }
};

/// One ball, floor, four thick walls, two goals and 30 men sliding every frame.
TEST(SteppingTest, WarmTableWorldAllocatesNothing) {
    // Bullet allocates through its own hook, not operator new: count both.
    btAlignedAllocSetCustom(&CountingAlloc, &PlainFree);
    {
        PhysicsTestContext ctx;
        std::vector<platform::SceneNode*> nodes{&ctx.Floor()};
        for (const float side : {-1.0f, 1.0f}) {
            for (platform::SceneNode* wall : {&ctx.Box("side", {side * 0.6f, 0.1f, 0}, {0.2f, 0.6f, 2}),
                                              &ctx.Box("end", {0, 0.1f, side * 0.9f}, {1.4f, 0.6f, 0.2f})}) {
                ctx.ColliderOf(*wall).restitution = 1;
                nodes.push_back(wall);
            }
            nodes.push_back(&ctx.Trigger("goal", {0, 0.05f, side * 0.78f}, {0.3f, 0.1f, 0.04f}));
        }
        for (int i = 0; i < 30; ++i) {
            const float x = 0.25f * static_cast<float>(i % 4) - 0.375f;
            const float z = 0.2f * static_cast<float>(i / 4) - 0.7f;
            nodes.push_back(&ctx.Trigger("man", {x, 0.05f, z}, {0.06f, 0.08f, 0.02f}));
            nodes.back()->AddComponent<Slider>()->phase = static_cast<float>(i / 4);
        }
        nodes.push_back(&ctx.Ball({0.1f, PhysicsTestContext::kRadius, 0.1f}, {2.5f, 0, 6}));
        ctx.BodyOf(*nodes.back()).restitution = 1;
        // Counters in place of the logs, which keep strings.
        std::vector<Counter*> counters;
        for (platform::SceneNode* n : nodes) {
            ctx.scene.DestroyComponent(&ctx.LogOf(*n));
            counters.push_back(n->AddComponent<Counter>());
        }
        auto contacts = [&] {
            int total = 0;
            for (const Counter* c : counters) total += c->count;
            return total;
        };
        ctx.Seconds(4);

        const int before = contacts();
        const size_t bulletBefore = bulletAllocations.load();
        alloc_counter::Scope scope;
        ctx.Seconds(4);
        EXPECT_EQ(scope.Allocations(), 0u);
        EXPECT_EQ(bulletAllocations.load() - bulletBefore, 0u);
        EXPECT_GT(contacts(), before);  // callbacks ran while counting
    }
    btAlignedAllocSetCustom(nullptr, nullptr);
}

}  // namespace
