// The music's score: sections that fit their length, and a piece that never plays the same
// way twice, its tunes changing on each pass through the arrangement.
#include "flow/sound/music_score.h"

#include <gtest/gtest.h>

namespace {

std::vector<platform::audio::Tone> Section(int index) {
    std::vector<platform::audio::Tone> tones;
    sound::MusicSection(index, tones);
    return tones;
}

std::vector<float> Pitches(const std::vector<platform::audio::Tone>& tones) {
    std::vector<float> hz;
    for (const auto& t : tones) hz.push_back(t.fromHz);
    return hz;
}

TEST(MusicScoreTest, EverySectionEndsInsideItsLengthAndTheNextPassChangesTheTunes) {
    int changed = 0;
    for (int i = 0; i < sound::kMusicSections; ++i) {
        const auto tones = Section(i);
        ASSERT_FALSE(tones.empty()) << i;
        for (const auto& t : tones) ASSERT_LE(t.start + t.duration, sound::MusicSectionSeconds()) << i;
        EXPECT_EQ(Pitches(tones), Pitches(Section(i))) << "the same index, the same section";
        changed += Pitches(tones) != Pitches(Section(i + sound::kMusicSections));
    }
    EXPECT_GE(changed, sound::kMusicSections * 3 / 4) << "the second pass plays most sections anew";
}

}  // namespace
