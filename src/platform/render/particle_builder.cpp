#include "platform/render/particle_builder.h"

#include <cmath>
#include <cstdint>

#include "platform/core/math.h"
#include "platform/graphics/particle_system.h"

namespace platform {

namespace render {
namespace {

/// Uniform [0, 1) from a seed and up to three indices (a stateless integer hash).
float Hash(uint32_t seed, uint32_t a, uint32_t b, uint32_t c) {
    uint32_t h = seed ^ (a * 0x9E3779B1u) ^ (b * 0x85EBCA77u) ^ (c * 0xC2B2AE3Du);
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    h ^= h >> 16;
    return static_cast<float>(h >> 8) * (1.0f / 16777216.0f);
}

}  // namespace

void AppendParticles(const ParticleSystem& system,
                     Vec3 origin,
                     Vec3 cameraRight,
                     Vec3 cameraUp,
                     std::vector<ParticleVertex>& out) {
    const float duration = std::max(system.duration, 1e-3f);
    const float elapsed = system.Elapsed();
    const bool confetti = system.looping;
    for (int i = 0; i < system.count; ++i) {
        const auto index = static_cast<uint32_t>(i);
        // A burst: every particle starts at Play. Looping: each has its own phase and starts a
        // new life, with new random values, every duration.
        float age = elapsed;
        uint32_t life = 0;
        if (confetti) {
            age = elapsed - Hash(system.Seed(), index, 0, 99) * duration;
            if (age < 0) continue;
            life = static_cast<uint32_t>(age / duration);
            age -= static_cast<float>(life) * duration;
        }
        const float t = age / duration;
        if (t >= 1) continue;
        auto rnd = [&](uint32_t channel) { return Hash(system.Seed(), index, life, channel); };

        // Directions over the upper hemisphere, mostly outward.
        const float azimuth = rnd(1) * (2 * math::kPi);
        const float up = confetti ? 0.6f + 0.4f * rnd(2) : 0.15f + 0.85f * rnd(2);
        const float side = std::sqrt(std::max(1 - up * up, 0.0f));
        const Vec3 dir{side * std::cos(azimuth), up, side * std::sin(azimuth)};
        const float speed = system.speed * (0.55f + 0.45f * rnd(3));
        const Vec3 spawn = confetti ? Vec3(rnd(4) - 0.5f, 0, rnd(5) - 0.5f) * (system.speed * 0.5f) : Vec3(0);
        // Confetti drifts down slowly, as paper does; sparks follow gravity fully.
        const float gravity = confetti ? system.gravity * 0.35f : system.gravity;
        const Vec3 p = origin + spawn + dir * speed * age + Vec3(0, 0.5f * gravity * age * age, 0);

        const float fade = confetti ? 1 - std::pow(t, 4.0f) : 1 - t * t;
        float size = system.size * (confetti ? 1.4f : (0.5f + 0.5f * fade)) * (0.7f + 0.6f * rnd(6));
        Vec4 color = glm::mix(system.color, system.colorB, rnd(7));
        color.a *= fade;

        // Confetti spins in the view plane and flutters (one side shrinks and grows).
        Vec3 right = cameraRight, upv = cameraUp;
        Vec2 extent{size, size};
        if (confetti) {
            const float spin = rnd(8) * (2 * math::kPi) + age * (3 + 5 * rnd(9));
            right = cameraRight * std::cos(spin) + cameraUp * std::sin(spin);
            upv = -cameraRight * std::sin(spin) + cameraUp * std::cos(spin);
            extent.y *= 0.6f * std::fabs(std::cos(age * (4 + 6 * rnd(10))));
        }
        const Vec3 r = right * extent.x, u = upv * extent.y;
        const float round = confetti ? 0.0f : 1.0f;
        const ParticleVertex a{p - r - u, color, {0, 0, round}};
        const ParticleVertex b{p + r - u, color, {1, 0, round}};
        const ParticleVertex c{p + r + u, color, {1, 1, round}};
        const ParticleVertex d{p - r + u, color, {0, 1, round}};
        out.insert(out.end(), {a, b, c, a, c, d});
    }
}

}  // namespace render

}  // namespace platform
