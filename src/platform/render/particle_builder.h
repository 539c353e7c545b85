// Particle quads of a ParticleSystem, computed from its seed and elapsed time alone, so the
// same burst looks the same in every run.
#pragma once

#include <vector>

#include "platform/core/math.h"

namespace platform {

class ParticleSystem;

namespace render {

struct ParticleVertex {
    Vec3 position;
    Vec4 color;
    Vec3 shape;  // corner uv, round (1) or square (0)
};

/// Appends six vertices per visible particle, facing the camera (right and up in world space).
void AppendParticles(const ParticleSystem& system,
                     Vec3 origin,
                     Vec3 cameraRight,
                     Vec3 cameraUp,
                     std::vector<ParticleVertex>& out);

}  // namespace render

}  // namespace platform
