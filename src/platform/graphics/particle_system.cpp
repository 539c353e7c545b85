/*
 * Advances a playing burst by scaled frame time and ends it at its duration unless looping.
 */
#include "platform/graphics/particle_system.h"

#include "platform/core/scene.h"

namespace platform {

void ParticleSystem::Update() {
    if (!playing_) return;
    elapsed_ += GetScene().GetTime().deltaTime();
    if (!looping && elapsed_ >= duration) playing_ = false;
}

}  // namespace platform
