// The shapes the looks are built from: rings and arcs, solids of revolution, merged and
// mirrored parts, two-sided meshes, and the match's shared meshes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/graphics/primitives.h"
#include "scene/looks.h"

namespace {

constexpr float kPi = 3.14159265f;

/// Enclosed volume by the divergence theorem: positive only when faces wind outward.
float SignedVolume(const platform::Mesh& m) {
    double v = 0;
    for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
        const platform::Vec3 a = m.positions[m.indices[t]], b = m.positions[m.indices[t + 1]],
                             c = m.positions[m.indices[t + 2]];
        v += glm::dot(a, glm::cross(b, c)) / 6.0;
    }
    return static_cast<float>(v);
}

void ExpectWellFormed(const platform::Mesh& m, const char* what) {
    ASSERT_FALSE(m.positions.empty()) << what;
    ASSERT_EQ(m.normals.size(), m.positions.size()) << what;
    ASSERT_EQ(m.uvs.size(), m.positions.size()) << what;
    ASSERT_EQ(m.indices.size() % 3, 0u) << what;
    for (uint32_t i : m.indices) ASSERT_LT(i, m.positions.size()) << what;
    for (const platform::Vec3& n : m.normals) ASSERT_NEAR(glm::length(n), 1.0f, 1e-4f) << what;
}

/// Every triangle's winding agrees with its corners' normals (the side the renderer shows).
void ExpectWindingFollowsNormals(const platform::Mesh& m, const char* what) {
    for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
        const uint32_t a = m.indices[t], b = m.indices[t + 1], c = m.indices[t + 2];
        const platform::Vec3 face =
            glm::cross(m.positions[b] - m.positions[a], m.positions[c] - m.positions[a]);
        const float edge = std::max({glm::length(m.positions[b] - m.positions[a]),
                                     glm::length(m.positions[c] - m.positions[a]),
                                     glm::length(m.positions[c] - m.positions[b])});
        if (glm::length(face) < 1e-3f * edge * edge) continue;  // a pole's sliver
        const platform::Vec3 n = m.normals[a] + m.normals[b] + m.normals[c];
        ASSERT_GT(glm::dot(face, n), 0) << what << ", triangle " << t / 3;
    }
}

TEST(ShapesTest, RingsAndArcsLieFlatFacingTheirAxisBetweenTheirRadii) {
    const platform::MeshRef ring = platform::primitives::Ring(0.1f, 0.2f, 32);
    ExpectWellFormed(*ring, "ring");
    ExpectWindingFollowsNormals(*ring, "ring");
    for (const platform::Vec3& n : ring->normals) EXPECT_EQ(n, platform::Vec3(0, 1, 0));
    for (const platform::Vec3& p : ring->positions) {
        EXPECT_FLOAT_EQ(p.y, 0);
        const float r = std::hypot(p.x, p.z);
        EXPECT_TRUE(std::fabs(r - 0.1f) < 1e-5f || std::fabs(r - 0.2f) < 1e-5f) << r;
    }

    // A quarter from +x toward -z stays in that quadrant; turned onto x it faces +x.
    const platform::MeshRef arc =
        platform::primitives::Ring(0.1f, 0.12f, 8, platform::primitives::Axis::Y, 0, 90);
    for (const platform::Vec3& p : arc->positions) {
        EXPECT_GE(p.x, -1e-6f);
        EXPECT_LE(p.z, 1e-6f);
    }
    const platform::MeshRef turned =
        platform::primitives::Ring(0.1f, 0.2f, 16, platform::primitives::Axis::X);
    ExpectWindingFollowsNormals(*turned, "ring on x");
    for (const platform::Vec3& n : turned->normals) EXPECT_NEAR(n.x, 1, 1e-6f);
}

TEST(ShapesTest, ALatheIsClosedOutwardAndKeepsItsCreases) {
    // A cylinder of radius 0.5 and height 1 traced with creased rims: volume pi r^2 h.
    const platform::MeshRef can =
        platform::primitives::Lathe({{0, 0}, {0.5f, 0}, {0.5f, 0}, {0.5f, 1}, {0.5f, 1}, {0, 1}}, 64);
    ExpectWellFormed(*can, "lathe");
    ExpectWindingFollowsNormals(*can, "lathe");
    EXPECT_NEAR(SignedVolume(*can), kPi * 0.25f, 0.01f);
    // The creases give the side flat normals and the caps vertical ones.
    bool sideFlat = true, capsVertical = true;
    const size_t ring = 65;
    for (size_t i = 0; i < ring; ++i) {
        sideFlat = sideFlat && std::fabs(can->normals[2 * ring + i].y) < 1e-5f &&
                   std::fabs(can->normals[3 * ring + i].y) < 1e-5f;
        capsVertical = capsVertical && std::fabs(can->normals[ring + i].y + 1) < 1e-5f &&
                       std::fabs(can->normals[4 * ring + i].y - 1) < 1e-5f;
    }
    EXPECT_TRUE(sideFlat);
    EXPECT_TRUE(capsVertical);

    const platform::MeshRef onX =
        platform::primitives::Lathe({{0, 0}, {0.2f, 0.1f}, {0, 0.3f}}, 16, platform::primitives::Axis::X);
    EXPECT_GT(SignedVolume(*onX), 0);
    for (const platform::Vec3& p : onX->positions)
        EXPECT_GE(p.x, -1e-6f) << "the profile's height runs along +x";
}

TEST(ShapesTest, AppendedPartsMoveTurnAndMirrorWithoutTurningInsideOut) {
    const platform::MeshRef box = platform::primitives::Box(platform::Vec3(1, 2, 3));
    platform::Mesh merged;
    platform::primitives::Append(merged, *box, platform::primitives::Place(platform::Vec3(10, 0, 0)));
    platform::primitives::Append(
        merged,
        *box,
        platform::primitives::Place(
            platform::Vec3(-10, 0, 0), platform::Vec3(0, 90, 0), platform::Vec3(2, 1, 1)));
    platform::primitives::Append(
        merged,
        *box,
        platform::primitives::Place(platform::Vec3(0, 5, 0), platform::Vec3(0), platform::Vec3(-1, 1, 1)));
    ExpectWellFormed(merged, "merged");
    ExpectWindingFollowsNormals(merged, "merged");
    EXPECT_NEAR(SignedVolume(merged), 6 + 12 + 6, 1e-3f) << "each copy outward, the mirrored one too";
    EXPECT_EQ(merged.positions.size(), 3 * box->positions.size());
    EXPECT_GT(merged.version, 0u) << "the renderer re-uploads a grown mesh";

    // Place turns as nodes do: a quarter turn about y takes +x to -z, after the scale.
    const platform::Vec3 p =
        platform::Vec3(platform::primitives::Place(
                           platform::Vec3(1, 0, 0), platform::Vec3(0, 90, 0), platform::Vec3(2, 1, 1)) *
                       platform::Vec4(1, 0, 0, 1));
    EXPECT_NEAR(p.x, 1, 1e-5f);
    EXPECT_NEAR(p.z, -2, 1e-5f);
}

TEST(ShapesTest, ATwoSidedMeshShowsItsOutsideUnderAMirror) {
    const platform::MeshRef sphere = platform::primitives::Sphere(0.5f, 12, 8);
    const platform::MeshRef both = platform::primitives::TwoSided(*sphere);
    ExpectWellFormed(*both, "two-sided");
    ExpectWindingFollowsNormals(*both, "two-sided");
    ASSERT_EQ(both->indices.size(), 2 * sphere->indices.size());
    // Mirrored in x by a node: the reversed copy now winds outward, so the outside still draws.
    float outward = 0;
    const size_t half = sphere->indices.size();
    for (size_t t = half; t + 2 < both->indices.size(); t += 3) {
        auto mirror = [&](uint32_t i) { return both->positions[i] * platform::Vec3(-1, 1, 1); };
        const platform::Vec3 a = mirror(both->indices[t]), b = mirror(both->indices[t + 1]),
                             c = mirror(both->indices[t + 2]);
        outward += glm::dot(a, glm::cross(b, c)) / 6;
    }
    EXPECT_NEAR(outward, SignedVolume(*sphere), 1e-4f);
}

TEST(ShapesTest, TheMatchMeshesAreWellFormedAndSizedForTheTable) {
    const looks::MatchMeshes meshes;
    const struct {
        const char* name;
        const platform::MeshRef& mesh;
    } all[] = {{"man body", meshes.man.body},
               {"man shorts", meshes.man.shorts},
               {"man head", meshes.man.head},
               {"man hair", meshes.man.hair},
               {"ball", meshes.ball},
               {"ball shadow", meshes.ballShadow},
               {"bar", meshes.bar},
               {"handle shaft", meshes.handleShaft},
               {"handle grip", meshes.handleGrip},
               {"handle cap", meshes.handleCap},
               {"plug", meshes.plug},
               {"shadow", meshes.shadow},
               {"separator", meshes.separator},
               {"coin", meshes.coin},
               {"coin face", meshes.coinFace},
               {"coin shadow", meshes.coinShadow},
               {"marker", meshes.marker}};
    for (const auto& part : all) {
        ExpectWellFormed(*part.mesh, part.name);
        ExpectWindingFollowsNormals(*part.mesh, part.name);
    }
    for (const platform::MeshRef& closed :
         {meshes.man.body, meshes.man.shorts, meshes.man.head, meshes.ball, meshes.coin})
        EXPECT_GT(SignedVolume(*closed), 0);

    // The man hangs from the rod's axis: his foot just clears the floor 0.07 below it, his
    // head stays under the rails, and the foot reaches forward (+z).
    platform::Vec3 lo(1e9f), hi(-1e9f);
    for (const platform::Vec3& p : meshes.man.body->positions) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    EXPECT_GT(lo.y, -0.07f);
    EXPECT_LT(lo.y, -0.06f);
    EXPECT_GT(hi.z, -lo.z) << "the foot reaches forward";
    EXPECT_LT(hi.x - lo.x, 0.08f) << "narrower than the men's spacing allows";
    // Markers lie on the floor while the row hangs at the ball's centre, 0.02 above it.
    for (const platform::Vec3& p : meshes.marker->positions) EXPECT_NEAR(p.y, -0.0185f, 1e-5f);
}

}  // namespace
