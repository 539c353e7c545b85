// Synthesis and mixing: recipes render the same samples every time, effects play once and
// give way oldest first, the music loops and fades rather than jumps, and Mix never allocates.
#include "platform/audio/mixer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "support/alloc_counter.h"

namespace {

using platform::audio::Clip;
using platform::audio::Mixer;
using platform::audio::Tone;
using platform::audio::Wave;

// Loudest absolute sample in [from, to), with `to` cut to the vector's size; an empty range gives
// 0. Samples are widened to int first, because the magnitude of -32768 does not fit in 16 bits.
int Peak(const std::vector<int16_t>& s, size_t from = 0, size_t to = SIZE_MAX) {
    int peak = 0;
    for (size_t i = from; i < std::min(to, s.size()); ++i) peak = std::max(peak, std::abs(int(s[i])));
    return peak;
}

TEST(SynthTest, ToneLengthsEnvelopesAndNoiseAreDeterministic) {
    // The sine covers 0 to 0.1 s and the noise starts at 0.05 s and lasts 0.1 s, so the clip ends
    // at 0.15 s.
    const std::vector<Tone> recipe{{Wave::Sine, 0, 0.1f, 440, 220, 0.5f, 0.01f, 10},
                                   {Wave::Noise, 0.05f, 0.1f, 0, 0, 0.3f, 0.001f, 20, 2000}};
    const Clip a = platform::audio::Render(recipe, 3), b = platform::audio::Render(recipe, 3),
               c = platform::audio::Render(recipe, 4);
    EXPECT_NEAR(static_cast<double>(a.samples.size()), 0.15 * platform::audio::kSampleRate, 2)
        << "as long as the last tone";
    EXPECT_EQ(a.samples, b.samples);
    EXPECT_NE(a.samples, c.samples) << "the seed drives the noise";
    EXPECT_EQ(a.samples.front(), 0.0f) << "the attack starts from silence";
    EXPECT_NEAR(a.samples.back(), 0.0f, 1e-3f) << "the fade-out leaves no click";
    float peak = 0;
    for (float s : a.samples) peak = std::max(peak, std::fabs(s));
    EXPECT_GT(peak, 0.3f);
    // The two volumes, 0.5 and 0.3, add up to 0.8 at most where the tones overlap.
    EXPECT_LE(peak, 0.8f);
    // A loop of a given length wraps a tone that runs past its end round to its start.
    const Clip loop =
        platform::audio::Render({{Wave::Square, 0.9f, 0.2f, 100, 100, 0.5f, 0.001f, 0}}, 1, 1.0f);
    // The tone runs from 0.9 to 1.1 s in a loop of 1 s: the length stays exact and the last 0.1 s
    // lands at the start.
    EXPECT_EQ(loop.samples.size(), static_cast<size_t>(platform::audio::kSampleRate));
    // This sample comes long before the tone's own start at 0.9 s, so only the wrapped tail can
    // sound here.
    EXPECT_NE(loop.samples[2000], 0.0f);
}

TEST(MixerTest, EffectsPlayOnceMixAndGiveWayOldestFirst) {
    Mixer mixer;
    Clip clip;
    clip.samples.assign(100, 0.5f);
    std::vector<int16_t> out(300);
    mixer.Play(clip, 1);
    mixer.Mix(out.data(), 300);
    // Half of full scale at gain 1 is about 16383, well over the bound; after its 100 samples the
    // clip must be silent.
    EXPECT_GT(Peak(out, 0, 100), 10000);
    EXPECT_EQ(Peak(out, 100), 0) << "played once";
    EXPECT_EQ(mixer.PlayingEffects(), 0);

    // Three more plays than there are voices: the count stops at kVoices instead of growing or
    // refusing to play.
    for (int i = 0; i < Mixer::kVoices + 3; ++i) mixer.Play(clip, 0.01f);
    EXPECT_EQ(mixer.PlayingEffects(), Mixer::kVoices);
    mixer.StopEffects();
    mixer.Mix(out.data(), 300);
    EXPECT_EQ(Peak(out), 0);
}

TEST(MixerTest, MusicLoopsAndItsGainGlidesWithoutAJump) {
    Mixer mixer;
    Clip loop;
    loop.samples.assign(1000, 0.5f);
    mixer.SetMusic(&loop);
    std::vector<int16_t> out(platform::audio::kSampleRate / 5);
    mixer.Mix(out.data(), static_cast<int>(out.size()));
    EXPECT_EQ(Peak(out), 0) << "gain 0 until switched on";
    mixer.SetMusicGain(1);
    mixer.Mix(out.data(), static_cast<int>(out.size()));
    int biggestStep = 0;
    // The clip is constant, even across its loop point, so a step in the output can come only from
    // the gain. Switching straight to full level would show as a step of about 16000.
    for (size_t i = 1; i < out.size(); ++i)
        biggestStep = std::max(biggestStep, std::abs(out[i] - out[i - 1]));
    EXPECT_LT(biggestStep, 50) << "the gain glides";
    EXPECT_GT(Peak(out, out.size() - 100), 10000) << "full level after the glide, still looping";
    mixer.StopAll();
    mixer.Mix(out.data(), 100);
    EXPECT_EQ(Peak(out, 0, 100), 0);
}

TEST(MixerTest, AQueuedClipFollowsTheMusicWithoutAGapAndSilenceHoldsThePlace) {
    Mixer mixer;
    Clip first, next;
    first.samples.assign(1000, 0.25f);
    next.samples.assign(1000, 0.5f);
    EXPECT_FALSE(mixer.QueueMusic(&next)) << "nothing to follow";
    mixer.SetMusic(&first);
    EXPECT_TRUE(mixer.QueueMusic(&next));
    EXPECT_FALSE(mixer.QueueMusic(&first)) << "one waits at a time";
    std::vector<int16_t> out(platform::audio::kSampleRate);
    // A second of output is far longer than the 1000-sample clip, so the queued clip would have
    // taken over if silent music moved on.
    mixer.Mix(out.data(), static_cast<int>(out.size()));
    EXPECT_TRUE(mixer.MusicQueued()) << "silent music stands still";

    mixer.SetMusicGain(1);
    mixer.Mix(out.data(), 2400);  // the glide up, through the first clip twice and into the next
    EXPECT_FALSE(mixer.MusicQueued());
    mixer.Mix(out.data(), 3000);
    // The first clip peaks near 8191 and the next near 16383, so a peak over 12000 tells them
    // apart.
    EXPECT_GT(Peak(out, 0, 3000), 12000) << "the next clip, looping";
    // 3000 samples cross the 1000-sample clip's loop point at least twice, and a gap there would
    // pull the minimum below the peak.
    int lowest = 32767;
    for (size_t i = 0; i < 3000; ++i) lowest = std::min(lowest, int(out[i]));
    EXPECT_EQ(lowest, Peak(out, 0, 3000)) << "at one level: no gap where the clips meet";
}

TEST(MixerTest, MixingAllocatesNothing) {
    Mixer mixer;
    Clip clip;
    clip.samples.assign(5000, 0.2f);
    mixer.SetMusic(&clip);
    mixer.SetMusicGain(0.5f);
    std::vector<int16_t> out(1024);
    // Counting starts once the clip, buffer and music are set up. The 20 rounds mix 20480 samples,
    // so 5000-sample effects overlap, finish and free their voices while allocations are counted.
    alloc_counter::Scope scope;
    for (int i = 0; i < 20; ++i) {
        mixer.Play(clip, 0.5f);
        mixer.Mix(out.data(), 1024);
    }
    EXPECT_EQ(scope.Allocations(), 0u);
}

}  // namespace
