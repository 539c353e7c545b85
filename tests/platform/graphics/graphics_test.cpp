// What is drawn, as state: the shape builders give closed, outward, well-indexed meshes, Append
// keeps faces outward under a mirror, and an Animator's clip fires each event once.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <string>
#include <vector>

#include "platform/core/scene.h"
#include "platform/graphics/animator.h"
#include "platform/graphics/primitives.h"

namespace {

/// The signed volume the triangles enclose: positive when the faces point outward.
float SignedVolume(const platform::Mesh& m) {
    float v = 0;
    // The bound stops before an incomplete last triple, so the index reads stay in range.
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        const platform::Vec3 a = m.positions[m.indices[i]], b = m.positions[m.indices[i + 1]],
                             c = m.positions[m.indices[i + 2]];
        // The signed volume of the tetrahedron between the origin and this triangle. Over a closed
        // mesh the parts outside the solid cancel, so the origin may lie anywhere; reversing a
        // triangle's corners flips its sign.
        v += glm::dot(a, glm::cross(b, c)) / 6;
    }
    return v;
}

// A failed ASSERT here leaves only this function, and the calling test carries on.
void ExpectWellFormed(const platform::Mesh& m, const std::string& what) {
    ASSERT_FALSE(m.positions.empty()) << what;
    ASSERT_EQ(m.indices.size() % 3, 0u) << what;
    EXPECT_EQ(m.normals.size(), m.positions.size()) << what;
    for (uint32_t i : m.indices) ASSERT_LT(i, m.positions.size()) << what;
    for (const platform::Vec3& n : m.normals) ASSERT_NEAR(glm::length(n), 1.0f, 1e-3f) << what;
}

TEST(PrimitivesTest, SolidsAreWellFormedAndEncloseTheirVolumeOutward) {
    constexpr float kPi = 3.14159265f;
    // The volumes come from closed formulas. The rounded box is 0.512 for the core, 0.384 for the
    // face slabs, 0.075 for the edges and 0.004 for the corners, about 0.976. The capsule's length
    // of 1 includes both caps, so its straight part is 1 - 2 * 0.25 = 0.5 long.
    const struct {
        const char* name;
        platform::MeshRef mesh;
        float volume;  // of the ideal solid; tessellation loses a little
        // A fraction of the volume, not an absolute amount: the box may be off by 6 * 1e-4.
        float tolerance;
    } cases[] = {
        {"box", platform::primitives::Box({1, 2, 3}), 6, 1e-4f},
        {"sphere", platform::primitives::Sphere(0.5f, 48, 32), 4.0f / 3 * kPi * 0.125f, 0.02f},
        {"cylinder",
         platform::primitives::Cylinder(0.5f, 2, 64, platform::primitives::Axis::X),
         kPi * 0.25f * 2,
         0.02f},
        {"rounded box",
         platform::primitives::RoundedBox({1, 1, 1}, 0.1f),
         0.976f,
         0.01f},  // edges and corners cut
        {"capsule",
         platform::primitives::Capsule(0.25f, 1, 48, 16, platform::primitives::Axis::Z),
         kPi * 0.0625f * 0.5f + 4.0f / 3 * kPi * 0.015625f,
         0.02f},
    };
    for (const auto& c : cases) {
        ExpectWellFormed(*c.mesh, c.name);
        const float v = SignedVolume(*c.mesh);
        EXPECT_GT(v, 0) << c.name << ": faces point inward";
        EXPECT_NEAR(v, c.volume, c.volume * c.tolerance) << c.name;
    }
}

TEST(PrimitivesTest, AppendUnderAMirrorKeepsTheFacesOutward) {
    const platform::MeshRef box = platform::primitives::Box();
    platform::Mesh mirrored;
    platform::primitives::Append(
        mirrored, *box, platform::primitives::Place({2, 0, 0}, platform::Vec3(0), {-1, 1, 1}));
    ExpectWellFormed(mirrored, "mirrored box");
    // Scaling x by -1 reverses the winding of each triangle. If Append copied the indices in their
    // old order, the volume would come out as -1.
    EXPECT_NEAR(SignedVolume(mirrored), 1, 1e-4f);
    // The box is mirrored about its own centre and then moved, so x runs from 1.5 to 2.5; moving
    // first would put it around -2.
    for (const platform::Vec3& p : mirrored.positions) EXPECT_NEAR(p.x, 2, 0.5f + 1e-5f);

    const platform::MeshRef both = platform::primitives::TwoSided(*box);
    EXPECT_EQ(both->indices.size(), 2 * box->indices.size());
    EXPECT_NEAR(SignedVolume(*both), 0, 1e-4f) << "every triangle and its reverse";
}

TEST(PrimitivesTest, GridVerticesSitWhereTheHeaderSays) {
    const platform::MeshRef grid = platform::primitives::Grid(4, 2);
    // 4 by 2 cells need 5 by 3 vertices, and each cell takes two triangles, hence six indices.
    ASSERT_EQ(grid->positions.size(), 15u);
    EXPECT_EQ(grid->indices.size(), 4u * 2 * 6);
    // Vertices are stored row by row, five to a row, so this is index 8, expected at x = 0.25 and
    // z = 0.
    const platform::Vec3 v = grid->positions[1 * 5 + 3];  // column 3, row 1
    EXPECT_NEAR(v.x, 3.0f / 4 - 0.5f, 1e-6f);
    EXPECT_NEAR(v.z, 1.0f / 2 - 0.5f, 1e-6f);
    for (const platform::Vec3& n : grid->normals) EXPECT_NEAR(n.y, 1, 1e-6f);
}

TEST(AnimatorTest, AClipFiresEachEventOnceAndEndsAtItsLength) {
    platform::Scene scene;
    auto* animator = scene.CreateNode("animated").AddComponent<platform::Animator>();
    animator->AddClip("pop", 0.5f);
    std::vector<std::string> fired;
    // Events sit at the very start, inside and exactly at the clip's length, so both ends of the
    // range must count as part of the clip.
    animator->AddEvent("pop", 0, [&] { fired.push_back("start"); });
    animator->AddEvent("pop", 0.25f, [&] { fired.push_back("middle"); });
    animator->AddEvent("pop", 0.5f, [&] { fired.push_back("end"); });
    animator->AddEvent("other", 0.1f, [&] { fired.push_back("wrong clip"); });

    animator->SetTrigger("pop");
    EXPECT_EQ(animator->CurrentClip(), "pop");
    // Twice the clip's length, which leaves time for a wrongly repeated event to show up.
    for (int i = 0; i < 60; ++i) scene.Tick();  // a second: the clip runs once
    EXPECT_EQ(fired, (std::vector<std::string>{"start", "middle", "end"}));
    EXPECT_EQ(animator->CurrentClip(), "");
    EXPECT_EQ(animator->TriggerCount("pop"), 1);

    animator->SetTrigger("unknown");  // counted, plays nothing
    EXPECT_EQ(animator->TriggerCount("unknown"), 1);
    EXPECT_EQ(animator->CurrentClip(), "");
    animator->SetFloat("speed", 2.5f);
    // Set by name but read by hash: both must lead to the same parameter.
    EXPECT_FLOAT_EQ(animator->GetFloat(platform::Animator::StringToHash("speed")), 2.5f);
}

}  // namespace
