#include "scene/looks.h"

#include <cmath>
#include <string>

#include "platform/core/math.h"
#include "platform/core/scene.h"
#include "platform/graphics/particle_system.h"
#include "platform/graphics/primitives.h"

namespace looks {
namespace {

using platform::primitives::Append;
using platform::primitives::Axis;
using platform::primitives::Place;

platform::MeshRef Empty() {
    return std::make_shared<platform::Mesh>();
}

constexpr float kCoinScale = 1.3f;

/// Two discs stacked in one translucent material: the overlap darkens the middle, a soft blob.
platform::MeshRef SoftBlob(float radius, platform::Vec3 stretch, Axis facing, int segments = 24) {
    platform::MeshRef blob = Empty();
    for (float f : {1.0f, 0.62f})
        Append(*blob,
               *platform::primitives::Disc(radius * f, segments, facing),
               Place(platform::Vec3(0), platform::Vec3(0), stretch));
    return blob;
}

ManMeshes BuildMan() {
    ManMeshes m{Empty(), Empty(), Empty(), Empty()};
    // Shirt round the rod, two legs and one block of feet that reaches toward the ball.
    Append(*m.body,
           *platform::primitives::RoundedBox(platform::Vec3(0.052f, 0.05f, 0.028f), 0.011f, 1),
           Place(platform::Vec3(0, 0.002f, 0)));
    for (float side : {-1.0f, 1.0f})
        Append(*m.body,
               *platform::primitives::RoundedBox(platform::Vec3(0.018f, 0.026f, 0.018f), 0.006f, 1),
               Place(platform::Vec3(side * 0.0115f, -0.049f, 0)));
    Append(*m.body,
           *platform::primitives::RoundedBox(platform::Vec3(0.044f, 0.012f, 0.034f), 0.005f, 1),
           Place(platform::Vec3(0, -0.0635f, 0.007f)));
    Append(*m.shorts,
           *platform::primitives::RoundedBox(platform::Vec3(0.05f, 0.018f, 0.027f), 0.007f, 1),
           Place(platform::Vec3(0, -0.031f, 0)));
    Append(*m.head, *platform::primitives::Sphere(0.0135f, 12, 8), Place(platform::Vec3(0, 0.041f, 0.001f)));
    Append(*m.head,
           *platform::primitives::Cylinder(0.0068f, 0.012f, 8, platform::primitives::Axis::Y, false),
           Place(platform::Vec3(0, 0.029f, 0)));
    // A cap of hair over the crown and the back: the face looks along +z.
    Append(*m.hair,
           *platform::primitives::Sphere(0.0145f, 12, 6),
           Place(platform::Vec3(0, 0.0455f, -0.002f), platform::Vec3(0), platform::Vec3(1, 0.74f, 1)));
    return m;
}

/// A coin standing on its edge, its faces along z: a raised rim round a sunken face. Larger
/// than its trigger, so it reads from the player's camera.
platform::MeshRef CoinBody() {
    platform::MeshRef coin = Empty();
    Append(*coin,
           *platform::primitives::Lathe({{0, -0.0015f},
                                         {0.0122f, -0.0015f},
                                         {0.0138f, -0.0027f},
                                         {0.0172f, -0.0027f},
                                         {0.018f, -0.0019f},
                                         {0.018f, 0.0019f},
                                         {0.0172f, 0.0027f},
                                         {0.0138f, 0.0027f},
                                         {0.0122f, 0.0015f},
                                         {0, 0.0015f}},
                                        28,
                                        Axis::Z),
           Place(platform::Vec3(0), platform::Vec3(0), platform::Vec3(kCoinScale)));
    return coin;
}

/// A five-pointed star on each face, in the deeper gold.
platform::MeshRef CoinEmblem() {
    platform::MeshRef star = Empty();
    constexpr int kPoints = 5;
    constexpr float kPi = platform::math::kPi;
    for (float face : {1.0f, -1.0f}) {
        const auto base = static_cast<uint32_t>(star->positions.size());
        star->positions.push_back(platform::Vec3(0, 0, face * 0.0017f * kCoinScale));
        star->normals.push_back(platform::Vec3(0, 0, face));
        star->uvs.push_back(platform::Vec2(0.5f));
        for (int i = 0; i < 2 * kPoints; ++i) {
            const float r = (i % 2 == 0 ? 0.0085f : 0.0037f) * kCoinScale;
            const float a = kPi / 2 + static_cast<float>(i) * kPi / kPoints;
            star->positions.push_back(
                platform::Vec3(std::cos(a) * r, std::sin(a) * r, face * 0.0017f * kCoinScale));
            star->normals.push_back(platform::Vec3(0, 0, face));
            star->uvs.push_back(platform::Vec2(0.5f));
        }
        for (int i = 0; i < 2 * kPoints; ++i) {
            const uint32_t a = base + 1 + static_cast<uint32_t>(i);
            const uint32_t b = base + 1 + static_cast<uint32_t>((i + 1) % (2 * kPoints));
            // Counter-clockwise seen from the side the face looks to.
            if (face > 0)
                star->indices.insert(star->indices.end(), {base, a, b});
            else
                star->indices.insert(star->indices.end(), {base, b, a});
        }
    }
    return star;
}

/// A chevron flat on the floor, pointing along +z; the row hangs at the ball's centre.
platform::MeshRef Chevron() {
    platform::MeshRef chevron = Empty();
    const platform::MeshRef arm = platform::primitives::Grid(1, 1);
    constexpr float kLength = 0.022f, kWidth = 0.0065f, kFloor = -0.0185f;
    for (float side : {-1.0f, 1.0f})
        Append(*chevron,
               *arm,
               Place(platform::Vec3(side * 0.0072f, kFloor, 0.0),
                     platform::Vec3(0, side * -42.0f, 0),
                     platform::Vec3(kWidth, 1, kLength)));
    return chevron;
}

/// Dashes along the rod's lane: the border between two men's zones.
platform::MeshRef Dashes() {
    platform::MeshRef dashes = Empty();
    const platform::MeshRef dash = platform::primitives::Grid(1, 1);
    for (int i = -2; i <= 2; ++i)
        Append(*dashes,
               *dash,
               Place(platform::Vec3(0, 0.0012f, static_cast<float>(i) * 0.034f),
                     platform::Vec3(0),
                     platform::Vec3(0.005f, 1, 0.02f)));
    return dashes;
}

}  // namespace

MatchMeshes::MatchMeshes() {
    man = BuildMan();
    ball = platform::primitives::Sphere(0.5f, 28, 18);
    // In the ball's units (its node is scaled to the diameter), facing up.
    ballShadow = SoftBlob(0.62f, platform::Vec3(1), Axis::Y);
    bar = platform::primitives::Cylinder(0.0085f, 1.88f, 16, Axis::X);

    // The handle's node sits beyond the bar's end; the shaft bridges the gap.
    handleShaft = Empty();
    Append(*handleShaft,
           *platform::primitives::Cylinder(0.0085f, 0.062f, 12, Axis::X),
           Place(platform::Vec3(-0.02f, 0, 0)));
    handleGrip = platform::primitives::Lathe({{0.0085f, 0.008f},
                                              {0.0125f, 0.012f},
                                              {0.0142f, 0.03f},
                                              {0.0152f, 0.07f},
                                              {0.0142f, 0.105f},
                                              {0.0128f, 0.112f},
                                              {0.0128f, 0.112f},
                                              {0, 0.112f}},
                                             18,
                                             Axis::X);
    handleCap = platform::primitives::Lathe(
        {{0.0125f, 0.111f}, {0.0136f, 0.117f}, {0.0112f, 0.125f}, {0.006f, 0.1285f}, {0, 0.129f}},
        18,
        Axis::X);

    // A bush on the wall's inner face, round the bar.
    platform::MeshRef bush = Empty();
    const platform::MeshRef flange = platform::primitives::Lathe(
        {{0, 0}, {0.017f, 0}, {0.0195f, 0.0015f}, {0.0195f, 0.0045f}, {0.017f, 0.006f}, {0, 0.006f}},
        12,
        Axis::X);
    Append(*bush, *flange, Place(platform::Vec3(-0.004f, 0, 0)));
    plug = platform::primitives::TwoSided(*bush);

    shadow = SoftBlob(0.03f, platform::Vec3(1, 1, 0.62f), Axis::Y, 16);
    separator = Dashes();
    coin = CoinBody();
    coinFace = CoinEmblem();
    // At the shadow node's scale of 0.004 the blob is 0.02 in radius, lying in the pivot's y-z plane.
    coinShadow = SoftBlob(5, platform::Vec3(1), Axis::X);
    marker = Chevron();
}

void AddConfetti(platform::SceneNode& node) {
    const platform::Vec4 pairs[][2] = {
        {{1.0f, 0.84f, 0.20f, 1}, {1.0f, 0.55f, 0.15f, 1}},
        {{0.20f, 0.55f, 1.0f, 1}, {0.35f, 0.90f, 1.0f, 1}},
        {{0.95f, 0.20f, 0.25f, 1}, {1.0f, 0.50f, 0.75f, 1}},
        {{0.30f, 0.90f, 0.40f, 1}, {1.0f, 1.0f, 1.0f, 1}},
    };
    int i = 0;
    for (const auto& pair : pairs) {
        platform::SceneNode& batch = node.GetScene().CreateNode("confetti" + std::to_string(i++), &node);
        auto* confetti = batch.AddComponent<platform::ParticleSystem>();
        confetti->looping = true;
        confetti->count = 55;
        confetti->duration = 3.0f;
        confetti->speed = 0.75f;
        confetti->size = 0.0065f;
        confetti->gravity = -0.9f;
        confetti->color = pair[0];
        confetti->colorB = pair[1];
        // The seed moves on with every play: each batch flies its own pattern.
        for (int play = 0; play < i; ++play) confetti->Play();
    }
}

}  // namespace looks
