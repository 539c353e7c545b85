// Parallel-for jobs and the deformer base: every index once, dependencies, and passes that start
// from the undeformed mesh.
#include "platform/deform/mesh_deformation.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <vector>

#include "platform/core/scene.h"
#include "platform/graphics/mesh_renderer.h"

namespace {

// Checks that a parallel-for visits each index once and respects dependencies, and that a deformer
// built on it starts every pass from the undeformed mesh. Jobs are small structs with raw pointers
// into the caller's arrays, so those arrays must stay alive and unresized until the job completes.
// The tests therefore call Complete, or Deform, before they read any result.
struct CountJob {
    std::atomic<int>* visits;
    void Execute(int i) const { visits[i].fetch_add(1, std::memory_order_relaxed); }
};

TEST(ParallelForTest, EveryIndexRunsExactlyOnceWhateverTheBatching) {
    // The edges of the split: no items, fewer than a batch, exactly one batch, batches of one, and
    // a batch larger than the count. 1000 in sevens leaves a last batch of 6, and 10291 in 64s one
    // of 51.
    const struct {
        int count;
        int batch;
    } cases[] = {{0, 8}, {1, 8}, {7, 8}, {8, 8}, {1000, 7}, {1000, 1}, {1000, 5000}, {10291, 64}};
    for (const auto& c : cases) {
        std::vector<std::atomic<int>> visits(static_cast<size_t>(c.count));
        platform::jobs::ScheduleParallelFor(CountJob{visits.data()}, c.count, c.batch).Complete();
        int wrong = 0;
        // Counts skipped indices (0 visits) as well as repeated ones (2 or more).
        for (const auto& v : visits) wrong += v.load() != 1;
        EXPECT_EQ(wrong, 0) << c.count << " items in batches of " << c.batch;
    }
}

struct Fill {
    int* out;
    void Execute(int i) const { out[i] = i; }
};
struct Double {
    const int* in;
    int* out;
    void Execute(int i) const { out[i] = 2 * in[i]; }
};

TEST(ParallelForTest, AJobRunsAfterTheOneItDependsOn) {
    constexpr int kCount = 4096;
    // The -1 exposes a job that starts too early: doubling an element not yet filled would give
    // -2, which is never a correct result.
    std::vector<int> a(kCount, -1), b(kCount, -1);
    const platform::JobHandle first = platform::jobs::ScheduleParallelFor(Fill{a.data()}, kCount, 32);
    const platform::JobHandle second =
        platform::jobs::ScheduleParallelFor(Double{a.data(), b.data()}, kCount, 32, first);
    // Only the second handle is waited for; the first must be done by then because the second
    // depends on it.
    second.Complete();
    EXPECT_TRUE(first.IsCompleted());
    EXPECT_TRUE(second.IsCompleted());
    for (int i = 0; i < kCount; ++i) ASSERT_EQ(b[static_cast<size_t>(i)], 2 * i) << i;
    EXPECT_TRUE(platform::JobHandle{}.IsCompleted()) << "a default handle is complete";
}

/// Lifts every vertex by `lift` along y.
class Lift : public platform::MeshDeformer {
public:
    float lift = 1;
    // Takes its own copy of lift when scheduled, so the running job does not read the component.
    struct Job {
        platform::Vec3* vertices;
        float lift;
        void Execute(int i) const { vertices[i].y += lift; }
    };
    DataFlags RequiredDataFlags() const override { return DataFlags::Vertices; }
    // Chains onto the incoming dependency and returns without waiting; the vertices are ready only
    // once the returned handle completes.
    platform::JobHandle ProcessMesh(platform::MeshData& data, platform::JobHandle dependency) override {
        return platform::jobs::ScheduleParallelFor(
            Job{data.vertices, lift}, data.vertexCount, 16, dependency);
    }
};

TEST(MeshDeformerTest, EachPassBendsTheUndeformedMeshAndTellsTheRenderer) {
    platform::Scene scene;
    auto mesh = std::make_shared<platform::Mesh>();
    for (int i = 0; i < 100; ++i) mesh->positions.emplace_back(static_cast<float>(i), 0.5f, 0);
    platform::SceneNode& node = scene.CreateNode("bent");
    node.AddComponent<platform::MeshRenderer>(mesh, platform::MakeMaterial("bent", platform::Vec4(1)));
    auto* lift = node.AddComponent<Lift>();
    const uint64_t version = mesh->version;
    // The repeated 1 is what reveals accumulation: from y = 0.5 both passes must give 1.5, where
    // building on the previous pass would give 2.5 the second time.
    for (float amount : {1.0f, 1.0f, -0.25f}) {
        lift->lift = amount;
        lift->Deform();
        for (const platform::Vec3& v : mesh->positions)
            ASSERT_FLOAT_EQ(v.y, 0.5f + amount) << "no accumulation";
    }
    // Each pass raises the version by exactly one, even the second, which produces the same
    // positions as the first.
    EXPECT_EQ(mesh->version, version + 3);
    EXPECT_FLOAT_EQ(mesh->positions[42].x, 42.0f);
}

TEST(MeshDeformerTest, WithoutAMeshThereIsNothingToBend) {
    platform::Scene scene;
    platform::SceneNode& bare = scene.CreateNode("bare");
    bare.AddComponent<Lift>()->Deform();
    platform::SceneNode& empty = scene.CreateNode("empty");
    empty.AddComponent<platform::MeshRenderer>(nullptr, platform::MakeMaterial("none", platform::Vec4(1)));
    empty.AddComponent<Lift>()->Deform();
    SUCCEED() << "no renderer, or a renderer without a mesh, is left alone";
}

}  // namespace
