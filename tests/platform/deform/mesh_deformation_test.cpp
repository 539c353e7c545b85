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

struct CountJob {
    std::atomic<int>* visits;
    void Execute(int i) const { visits[i].fetch_add(1, std::memory_order_relaxed); }
};

TEST(ParallelForTest, EveryIndexRunsExactlyOnceWhateverTheBatching) {
    const struct {
        int count;
        int batch;
    } cases[] = {{0, 8}, {1, 8}, {7, 8}, {8, 8}, {1000, 7}, {1000, 1}, {1000, 5000}, {10291, 64}};
    for (const auto& c : cases) {
        std::vector<std::atomic<int>> visits(static_cast<size_t>(c.count));
        jobs::ScheduleParallelFor(CountJob{visits.data()}, c.count, c.batch).Complete();
        int wrong = 0;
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
    std::vector<int> a(kCount, -1), b(kCount, -1);
    const JobHandle first = jobs::ScheduleParallelFor(Fill{a.data()}, kCount, 32);
    const JobHandle second = jobs::ScheduleParallelFor(Double{a.data(), b.data()}, kCount, 32, first);
    second.Complete();
    EXPECT_TRUE(first.IsCompleted());
    EXPECT_TRUE(second.IsCompleted());
    for (int i = 0; i < kCount; ++i) ASSERT_EQ(b[static_cast<size_t>(i)], 2 * i) << i;
    EXPECT_TRUE(JobHandle{}.IsCompleted()) << "a default handle is complete";
}

/// Lifts every vertex by `lift` along y.
class Lift : public MeshDeformer {
public:
    float lift = 1;
    struct Job {
        Vec3* vertices;
        float lift;
        void Execute(int i) const { vertices[i].y += lift; }
    };
    DataFlags RequiredDataFlags() const override { return DataFlags::Vertices; }
    JobHandle ProcessMesh(MeshData& data, JobHandle dependency) override {
        return jobs::ScheduleParallelFor(Job{data.vertices, lift}, data.vertexCount, 16, dependency);
    }
};

TEST(MeshDeformerTest, EachPassBendsTheUndeformedMeshAndTellsTheRenderer) {
    Scene scene;
    auto mesh = std::make_shared<Mesh>();
    for (int i = 0; i < 100; ++i) mesh->positions.emplace_back(static_cast<float>(i), 0.5f, 0);
    SceneNode& node = scene.CreateNode("bent");
    node.AddComponent<MeshRenderer>(mesh, MakeMaterial("bent", Vec4(1)));
    auto* lift = node.AddComponent<Lift>();
    const uint64_t version = mesh->version;
    for (float amount : {1.0f, 1.0f, -0.25f}) {
        lift->lift = amount;
        lift->Deform();
        for (const Vec3& v : mesh->positions) ASSERT_FLOAT_EQ(v.y, 0.5f + amount) << "no accumulation";
    }
    EXPECT_EQ(mesh->version, version + 3);
    EXPECT_FLOAT_EQ(mesh->positions[42].x, 42.0f);
}

TEST(MeshDeformerTest, WithoutAMeshThereIsNothingToBend) {
    Scene scene;
    SceneNode& bare = scene.CreateNode("bare");
    bare.AddComponent<Lift>()->Deform();
    SceneNode& empty = scene.CreateNode("empty");
    empty.AddComponent<MeshRenderer>(nullptr, MakeMaterial("none", Vec4(1)));
    empty.AddComponent<Lift>()->Deform();
    SUCCEED() << "no renderer, or a renderer without a mesh, is left alone";
}

}  // namespace
