// The band's dent: its shape at the finger and the edges, the divisor guards, and that the
// parallel run equals a serial one and never accumulates.
#include <gtest/gtest.h>

#include <cstring>

#include "match/presentation/touch_visualizer_deformer.h"
#include "platform/core/scene.h"
#include "platform/graphics/mesh_renderer.h"

namespace {

using OffsetJob = TouchVisualizerDeformer::OffsetJob;

// Runs the job on a single vertex. The parameter is a copy and the job writes through its address,
// so the caller's vertex stays as it was and the lowered height comes back as the result.
float Deformed(platform::Vec3 offset, platform::Vec3 vertex) {
    OffsetJob{offset, &vertex}.Execute(0);
    return vertex.y;
}

TEST(DeformerTest, TheDentReachesTheFingerAndFlattensAtTheEdges) {
    struct Case {
        platform::Vec3 offset;
        platform::Vec3 vertex;
        float y;
        const char* why;
    };
    // The pull fades from the finger to either edge at x = 0.5 or -0.5. For the halfway case t =
    // (0.3 - 0.1) / (0.5 - 0.1) = 0.5, and 1 - t * t = 0.75 of the pull remains, giving 0.5 - 0.15
    // = 0.35. With the finger on an edge that divisor is 0.
    const Case cases[] = {
        {{0.1f, 0.2f, 0}, {0.1f, 0.5f, 0}, 0.3f, "the finger's column is lowered by the full pull"},
        {{0.1f, 0.2f, 0}, {0.5f, 0.5f, 0}, 0.5f, "right edge untouched"},
        {{0.1f, 0.2f, 0}, {-0.5f, 0.5f, 0}, 0.5f, "left edge untouched"},
        {{0.1f, 0.2f, 0}, {0.3f, 0.5f, 0}, 0.5f - 0.2f * 0.75f, "halfway right: t = 0.5"},
        {{0.1f, 0, 0}, {0.3f, 0.5f, 0}, 0.5f, "finger on the release line: flat"},
        {{0.5f, 0.2f, 0}, {0.5f, 0.5f, 0}, 0.3f, "at ox the left rule applies"},
        {{-0.5f, 0.2f, 0}, {-0.5f, 0.5f, 0}, 0.3f, "left divisor 0 gives t = 0"},
        {{0.5f, 0.2f, 0}, {0.7f, 0.5f, 0}, 0.3f, "right divisor 0 gives t = 0"},
    };
    for (const Case& c : cases) EXPECT_NEAR(Deformed(c.offset, c.vertex), c.y, 1e-6f) << c.why;
}

TEST(DeformerTest, TheParallelPassEqualsASerialOneAndDoesNotAccumulate) {
    platform::Scene scene;
    // Shared with the renderer below, so the test can read the positions that the deformer writes.
    auto mesh = std::make_shared<platform::Mesh>();
    for (int r = 0; r <= 40; ++r)
        for (int c = 0; c <= 250; ++c)  // 10291 vertices: many batches and a ragged last one
            mesh->positions.emplace_back(
                -0.5f + static_cast<float>(c) / 250.0f, -0.5f + static_cast<float>(r) / 40.0f, 0);
    // Copied before any pass, so the reference starts from the flat band.
    std::vector<platform::Vec3> serial = mesh->positions;
    const platform::Vec3 offset(-0.2137f, 0.3141f, 0);
    for (size_t i = 0; i < serial.size(); ++i) OffsetJob{offset, serial.data()}.Execute(static_cast<int>(i));

    platform::SceneNode& band = scene.CreateNode("band");
    band.AddComponent<platform::MeshRenderer>(mesh, platform::MakeMaterial("band", platform::Vec4(1)));
    auto* deformer = band.AddComponent<TouchVisualizerDeformer>();
    deformer->offset = offset;
    // Read after the set-up, so that only the passes are counted.
    const uint64_t version = mesh->version;
    // Each pass is held against the same single dent. One that started from the previous result
    // would lower the vertices again and fail on the second round.
    for (int pass = 0; pass < 3; ++pass) {
        deformer->Deform();
        // Compares bytes without any tolerance: splitting the work into batches must not change a
        // single bit.
        ASSERT_EQ(std::memcmp(mesh->positions.data(), serial.data(), serial.size() * sizeof(platform::Vec3)),
                  0)
            << "pass " << pass;
    }
    EXPECT_EQ(mesh->version, version + 3) << "each pass tells the renderer";
}

}  // namespace
