// Feeds the music to the mixer a section at a time from two buffers: while one plays, the next
// section is rendered into the other a few tones a frame and queued behind it; the mixer's
// switch at the section's end frees the first buffer for the section after. Memory stays at
// two sections whatever the length of the piece, no frame renders more than its share, and
// once both buffers have been filled nothing is allocated.
#pragma once

#include <array>
#include <vector>

#include "platform/audio/mixer.h"

namespace sound {

class MusicStream {
public:
    /// Samples of tones a frame may render: a small fraction of a millisecond's work each.
    static constexpr size_t kFrameBudget = 48000;
    /// Room for the tones of the busiest section (it has under 200).
    static constexpr size_t kMostTones = 256;

    /// Begins with the first section, which starts the mixer's music once rendered: nothing
    /// is rendered at start-up, and the music comes in within the first second.
    void Start(platform::audio::Mixer& mixer);
    /// Renders up to `budget` samples of the next section's tones, and queues it once whole.
    void Update(size_t budget = kFrameBudget);

private:
    void Prepare(int section);

    platform::audio::Mixer* mixer_ = nullptr;
    std::array<platform::audio::Clip, 2> clips_;
    int target_ = 0;   // the buffer being rendered
    int section_ = 0;  // the section it will hold
    std::vector<platform::audio::Tone> tones_;
    size_t nextTone_ = 0;
    bool queued_ = false;
};

}  // namespace sound
