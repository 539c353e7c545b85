// The music stream against a mixer: every section is ready before the one before it ends, and
// once both buffers are filled the frames allocate nothing.
#include "flow/sound/music_stream.h"

#include <gtest/gtest.h>

#include <vector>

#include "flow/sound/music_score.h"
#include "support/alloc_counter.h"

namespace {

constexpr int kFrame = platform::audio::kSampleRate / 60;

TEST(MusicStreamTest, EachSectionIsReadyInTimeAndSteadyFramesAllocateNothing) {
    platform::audio::Mixer mixer;
    mixer.SetMusicGain(1);
    sound::MusicStream stream;
    stream.Start(mixer);
    std::vector<int16_t> out(kFrame);
    const int framesPerSection = static_cast<int>(sound::MusicSectionSamples() / kFrame);
    // Frames of game and output together; counts the sections the mixer took from the queue.
    auto play = [&](int frames) {
        int taken = 0;
        for (int f = 0; f < frames; ++f) {
            stream.Update();
            const bool waiting = mixer.MusicQueued();
            mixer.Mix(out.data(), kFrame);
            taken += waiting && !mixer.MusicQueued();
        }
        return taken;
    };
    play(60);                    // the first section renders and starts
    play(2 * framesPerSection);  // both buffers have been filled
    alloc_counter::Scope scope;
    const int taken = play(6 * framesPerSection);
    EXPECT_EQ(scope.Allocations(), 0u);
    EXPECT_GE(taken, 5) << "a section came late, and the one before played twice";
}

}  // namespace
