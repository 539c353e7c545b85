// What the effects sound like, judged by their spectra and envelopes: the coin rings without a
// buzz, the goal swells like a crowd rather than hisses.
#include "flow/sound/sound_recipes.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "support/spectrum.h"

namespace {

using platform::audio::kSampleRate;

std::vector<float> Rendered(sound::Effect effect) {
    return platform::audio::Render(sound::Recipe(effect), 1).samples;
}

TEST(SoundRecipesTest, TheCoinAndItsKinRingWithNoEnergyAbove8kHz) {
    // The coin, the counter's tick that comes with it, and a purchase: bright, never buzzing.
    const struct {
        sound::Effect effect;
        double loHz, hiHz;  // where most of it sits
    } cases[] = {{sound::Effect::Coin, 900, 2000},
                 {sound::Effect::CounterBump, 1800, 2400},
                 {sound::Effect::Purchase, 400, 1200}};
    for (const auto& c : cases) {
        const spectrum::Power p = spectrum::Of(Rendered(c.effect), kSampleRate);
        const double all = p.Between(0, kSampleRate);
        EXPECT_LT(p.Between(8000, kSampleRate), all * 1e-7)
            << static_cast<int>(c.effect) << ": a buzz or a hiss";
        EXPECT_GT(p.Between(c.loHz, c.hiHz), all * 0.6) << static_cast<int>(c.effect) << ": not its notes";
    }
}

TEST(SoundRecipesTest, TheGoalCheerSwellsAndIsNoFlatHiss) {
    const std::vector<float> cheer = Rendered(sound::Effect::Goal);
    ASSERT_GT(cheer.size(), static_cast<size_t>(1.5 * kSampleRate)) << "a cheer takes its time";
    // The level over 50 ms windows rises for a few tenths of a second, then dies away.
    const std::vector<double> level = spectrum::Envelope(cheer, kSampleRate / 20);
    const size_t peak = static_cast<size_t>(std::max_element(level.begin(), level.end()) - level.begin());
    const double top = level[peak];
    EXPECT_GE(peak, 4u) << "the peak comes after a swell of at least 0.2 s";
    EXPECT_LE(peak, 20u) << "and within a second";
    EXPECT_LT(level.front(), 0.35 * top);
    EXPECT_LT(level.back(), 0.15 * top) << "it dies away";
    EXPECT_GT(level[level.size() / 2], 0.25 * top) << "not a short burst";
    // Energy sits in the voices' band, falling off above it, where white noise would be flat.
    const spectrum::Power p = spectrum::Of(cheer, kSampleRate);
    const double band = p.Between(250, 2500) / 2250, high = p.Between(5000, 15000) / 10000;
    EXPECT_LT(high, band * 0.01) << "above 5 kHz at least 20 dB down on the voices";
}

}  // namespace
