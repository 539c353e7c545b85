// Particle quads follow from a system's seed and elapsed time alone.
#include "platform/render/particle_builder.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/core/scene.h"
#include "platform/graphics/particle_system.h"

namespace {

class ParticleBuilderTest : public ::testing::Test {
protected:
    platform::ParticleSystem& Add(bool looping) {
        auto* ps = scene.CreateNode("fx").AddComponent<platform::ParticleSystem>();
        ps->looping = looping;
        ps->count = 30;
        return *ps;
    }
    // AppendParticles adds to the vector it is given, so each call starts with an empty one and
    // the size counts a single system. The 2 in the first vector is the height that the tests
    // compare against.
    std::vector<platform::render::ParticleVertex> Build(const platform::ParticleSystem& ps) {
        std::vector<platform::render::ParticleVertex> out;
        platform::render::AppendParticles(ps, {1, 2, 3}, {1, 0, 0}, {0, 1, 0}, out);
        return out;
    }
    // Compares exactly, with no tolerance, because equal seed and time must repeat the same
    // arithmetic.
    static bool Same(const std::vector<platform::render::ParticleVertex>& a,
                     const std::vector<platform::render::ParticleVertex>& b) {
        if (a.size() != b.size()) return false;
        for (size_t i = 0; i < a.size(); ++i)
            if (a[i].position != b[i].position || a[i].color != b[i].color) return false;
        return true;
    }
    platform::Scene scene;
};

TEST_F(ParticleBuilderTest, SameSeedAndTimeGiveTheSameBurstAndANewPlayADifferentOne) {
    platform::ParticleSystem& a = Add(false);
    platform::ParticleSystem& b = Add(false);
    a.Play();
    b.Play();
    // Both systems started before these ticks, so they have the same age when they are built.
    for (int i = 0; i < 10; ++i) scene.Tick();
    const auto first = Build(a);
    // 30 particles with two triangles each, six vertices per quad, make 180 vertices.
    EXPECT_EQ(first.size(), 30u * 6);
    EXPECT_TRUE(Same(first, Build(b)));
    for (const auto& v : first) EXPECT_GT(v.position.y, 2.0f - 0.2f);  // thrown upwards from the origin

    b.Play();  // a second play reseeds
    // The same ten ticks follow the second Play as came before the first build, so the new seed,
    // not a different age, accounts for the change.
    for (int i = 0; i < 10; ++i) scene.Tick();
    EXPECT_FALSE(Same(first, Build(b)));
}

TEST_F(ParticleBuilderTest, BurstEndsWithItsDurationAndConfettiKeepsFalling) {
    platform::ParticleSystem& burst = Add(false);
    platform::ParticleSystem& confetti = Add(true);
    burst.Play();
    confetti.Play();
    // 1800 ticks at 60 per second. Both systems get the same ticks, so only the looping flag
    // separates the empty result from the full one.
    for (int i = 0; i < 60 * 30; ++i) scene.Tick();  // half a minute
    EXPECT_TRUE(Build(burst).empty());
    // Every particle of the confetti is alive again and again, each at its own phase.
    EXPECT_EQ(Build(confetti).size(), 30u * 6);
}

}  // namespace
