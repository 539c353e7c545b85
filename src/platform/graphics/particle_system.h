// A burst of particles: state the renderer draws; headless runs only track it.
#pragma once

#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace platform {

class ParticleSystem : public Component {
public:
    void Play() {
        playing_ = true;
        elapsed_ = 0;
        ++playCount_;
        seed_ = seed_ * 1664525u + 1013904223u + static_cast<uint32_t>(playCount_);
    }
    void Stop() { playing_ = false; }
    bool IsPlaying() const { return playing_; }
    int PlayCount() const { return playCount_; }
    /// Seconds since the last Play.
    float Elapsed() const { return elapsed_; }
    /// Varies per play so bursts differ; never drawn from the game's shared generator.
    uint32_t Seed() const { return seed_; }

    // Look of the burst.
    int count = 24;
    float duration = 0.8f;
    float speed = 0.6f;
    float size = 0.012f;
    float gravity = -1.5f;
    Vec4 color{1, 0.85f, 0.2f, 1};
    Vec4 colorB{1, 1, 1, 1};
    /// Keeps emitting while playing (confetti) instead of one burst.
    bool looping = false;

protected:
    void Update() override;

private:
    bool playing_ = false;
    float elapsed_ = 0;
    int playCount_ = 0;
    uint32_t seed_ = 12345;
};

}  // namespace platform
