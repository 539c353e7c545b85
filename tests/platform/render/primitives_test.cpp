// Geometry of the procedural meshes: sizes, normals, winding and grid layout.
#include "platform/graphics/primitives.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

namespace {

constexpr float kPi = 3.14159265f;

// One row of the table below. The mesh is held as a function so that it is built inside its test
// and not while the tests are being registered.
struct Shape {
    std::string name;
    std::function<platform::MeshRef()> make;
    float volume;           // expected enclosed volume; 0 for open surfaces
    platform::Vec3 extent;  // expected bounding box size
};

/// Enclosed volume by the divergence theorem: positive only when faces wind outward.
float SignedVolume(const platform::Mesh& m) {
    // Each triangle and the origin span a tetrahedron of signed volume a·(b×c)/6; corners (1,0,0),
    // (0,1,0), (0,0,1) add 1/6. On a closed surface the parts outside the shape cancel, so the
    // origin may lie anywhere. The sum is kept in double because many small terms of either sign
    // are added.
    double v = 0;
    for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
        const platform::Vec3 a = m.positions[m.indices[t]], b = m.positions[m.indices[t + 1]],
                             c = m.positions[m.indices[t + 2]];
        v += glm::dot(a, glm::cross(b, c)) / 6.0;
    }
    return static_cast<float>(v);
}

platform::Vec3 Extent(const platform::Mesh& m) {
    // The bounds start inside out, so the first vertex replaces both. An empty mesh would return a
    // huge negative size, which is why the test first asserts that there are positions.
    platform::Vec3 lo(1e9f), hi(-1e9f);
    for (const platform::Vec3& p : m.positions) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return hi - lo;
}

/// Inner box, six face slabs, twelve quarter cylinders along the edges, eight corner spheres.
float RoundedBoxVolume(platform::Vec3 size, float r) {
    // The inner box loses r at both ends of each axis, so every side must be at least 2r. For {1,
    // 0.5, 2} and r = 0.1 it is 0.8 x 0.3 x 1.8. The terms are then 0.432 for the box, 0.444 for
    // the slabs, 0.091 for the edges and 0.004 for the corners, about 0.971 in all. The four
    // quarter cylinders along an axis make one full cylinder, and the eight corners make one
    // sphere.
    const platform::Vec3 in = size - platform::Vec3(2 * r);
    return in.x * in.y * in.z + 2 * r * (in.x * in.y + in.y * in.z + in.x * in.z) +
           kPi * r * r * (in.x + in.y + in.z) + 4.0f / 3 * kPi * r * r * r;
}

class PrimitiveTest : public ::testing::TestWithParam<Shape> {};

TEST_P(PrimitiveTest, IsWellFormedAndFacesOutward) {
    const Shape& s = GetParam();
    const platform::MeshRef mesh = s.make();
    const platform::Mesh& m = *mesh;
    // These checks are assertions because the loops below index positions and normals by the
    // mesh's own indices, three at a time, and would read out of range on a malformed mesh.
    ASSERT_FALSE(m.positions.empty());
    ASSERT_EQ(m.normals.size(), m.positions.size());
    ASSERT_EQ(m.uvs.size(), m.positions.size());
    ASSERT_EQ(m.indices.size() % 3, 0u);
    for (uint32_t i : m.indices) ASSERT_LT(i, m.positions.size());
    for (const platform::Vec3& n : m.normals) ASSERT_NEAR(glm::length(n), 1.0f, 1e-4f);

    // Each triangle's winding agrees with the normals of its corners.
    int disagreeing = 0;
    for (size_t t = 0; t < m.indices.size(); t += 3) {
        const uint32_t a = m.indices[t], b = m.indices[t + 1], c = m.indices[t + 2];
        const platform::Vec3 face =
            glm::cross(m.positions[b] - m.positions[a], m.positions[c] - m.positions[a]);
        // The cross product's length is twice the triangle's area, so a collapsed triangle has no
        // direction to compare.
        if (glm::length(face) < 1e-9f) continue;  // collapsed at a pole
        // Only the sign of the dot product matters, so the sum need not be averaged or normalized.
        const platform::Vec3 normals = m.normals[a] + m.normals[b] + m.normals[c];
        if (glm::dot(face, normals) <= 0) ++disagreeing;
    }
    EXPECT_EQ(disagreeing, 0);

    const platform::Vec3 extent = Extent(m);
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(extent[k], s.extent[k], 1e-3f) << "axis " << k;
    // An open surface encloses nothing and its signed sum would depend on where the origin lies,
    // so 0 skips the check.
    if (s.volume > 0) {
        // Flat facets cut inside a curved surface, so the mesh falls a little short of the exact
        // volume: a 64-sided cylinder by about 0.16%. Inward winding would turn the sign negative
        // and fail clearly.
        EXPECT_NEAR(SignedVolume(m), s.volume, s.volume * 0.03f);
    }
}

// Volumes are the exact formulas for the ideal solids. The capsule's 1.5 is its whole length: less
// two caps of radius 0.25 it leaves a straight part of 1.0, and the caps together make one sphere,
// about 0.262 in total. The torus is 2π²Rr² with R = 0.4 and r = 0.1, about 0.079, and is 2(R + r)
// = 1 wide.
INSTANTIATE_TEST_SUITE_P(
    All,
    PrimitiveTest,
    ::testing::Values(
        Shape{"Box",
              [] {
                  return platform::primitives::Box({1, 2, 3});
              },
              6,
              {1, 2, 3}},
        Shape{"RoundedBox",
              [] {
                  return platform::primitives::RoundedBox({1, 0.5f, 2}, 0.1f, 4);
              },
              RoundedBoxVolume({1, 0.5f, 2}, 0.1f),
              {1, 0.5f, 2}},
        Shape{"Sphere",
              [] { return platform::primitives::Sphere(0.5f, 48, 32); },
              4.0f / 3 * kPi * 0.125f,
              {1, 1, 1}},
        Shape{"CylinderX",
              [] { return platform::primitives::Cylinder(0.25f, 2, 64, platform::primitives::Axis::X); },
              kPi * 0.0625f * 2,
              {2, 0.5f, 0.5f}},
        Shape{"CylinderZ",
              [] { return platform::primitives::Cylinder(0.25f, 2, 64, platform::primitives::Axis::Z); },
              kPi * 0.0625f * 2,
              {0.5f, 0.5f, 2}},
        Shape{"Capsule",
              [] { return platform::primitives::Capsule(0.25f, 1.5f, 48, 16); },
              kPi * 0.0625f * 1.0f + 4.0f / 3 * kPi * 0.015625f,
              {0.5f, 1.5f, 0.5f}},
        Shape{"TorusZ",
              [] { return platform::primitives::Torus(0.4f, 0.1f, 64, 24, platform::primitives::Axis::Z); },
              2 * kPi* kPi * 0.4f * 0.01f,
              {1, 1, 0.2f}},
        Shape{"Disc", [] { return platform::primitives::Disc(0.5f, 64); }, 0, {1, 0, 1}},
        Shape{"DiscX",
              [] { return platform::primitives::Disc(0.5f, 64, platform::primitives::Axis::X); },
              0,
              {0, 1, 1}},
        Shape{"Grid", [] { return platform::primitives::Grid(8, 4); }, 0, {1, 0, 1}}),
    [](const ::testing::TestParamInfo<Shape>& param_info) { return param_info.param.name; });

TEST(PrimitivesTest, OpenShapesFaceTheirAxis) {
    const platform::MeshRef up = platform::primitives::Disc(1, 16);
    for (const platform::Vec3& n : up->normals) EXPECT_EQ(n, platform::Vec3(0, 1, 0));
    const platform::MeshRef side = platform::primitives::Disc(1, 16, platform::primitives::Axis::X);
    for (const platform::Vec3& n : side->normals) EXPECT_NEAR(n.x, 1, 1e-6f);
    const platform::MeshRef grid = platform::primitives::Grid(3, 2);
    for (const platform::Vec3& n : grid->normals) EXPECT_EQ(n, platform::Vec3(0, 1, 0));
}

TEST(PrimitivesTest, GridVerticesFollowTheDocumentedLayout) {
    // 4 by 2 cells need 5 by 3 vertices, stored in rows of five with x running fastest and then z.
    // Index 7 is the middle of the second row, and 14 is the last corner.
    const platform::MeshRef grid = platform::primitives::Grid(4, 2);
    ASSERT_EQ(grid->positions.size(), 15u);
    EXPECT_EQ(grid->positions[0], platform::Vec3(-0.5f, 0, -0.5f));
    EXPECT_EQ(grid->positions[4], platform::Vec3(0.5f, 0, -0.5f));
    EXPECT_EQ(grid->positions[1 * 5 + 2], platform::Vec3(0, 0, 0));
    EXPECT_EQ(grid->positions[14], platform::Vec3(0.5f, 0, 0.5f));
    EXPECT_EQ(grid->uvs[14], platform::Vec2(1, 1));
    // Eight cells of two triangles each give 48 indices.
    EXPECT_EQ(grid->indices.size(), 4u * 2 * 6);
}

TEST(PrimitivesTest, RecomputedNormalsFollowADent) {
    const platform::MeshRef grid = platform::primitives::Grid(4, 4);
    // With five vertices to a row, index 12 is row 2, column 2. Moving it leaves the stored
    // normals as they were until they are recomputed.
    grid->positions[2 * 5 + 2].y = -0.2f;  // press the centre down
    platform::primitives::RecomputeNormals(*grid);
    const platform::Vec3 centre = grid->normals[2 * 5 + 2];  // symmetric dent: still straight up
    EXPECT_NEAR(centre.x, 0, 1e-5f);
    EXPECT_NEAR(centre.z, 0, 1e-5f);
    const platform::Vec3 left = grid->normals[2 * 5 + 1];  // on the slope down towards +x: tilts to +x
    EXPECT_GT(left.x, 0.1f);
    EXPECT_NEAR(glm::length(left), 1, 1e-5f);
    // Vertex 0 shares no triangle with the moved vertex, so its normal can be compared exactly.
    EXPECT_EQ(grid->normals[0], platform::Vec3(0, 1, 0));  // far corner untouched
}

}  // namespace
