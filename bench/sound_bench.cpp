// Cost of making the game's sounds: every effect at start-up, one music section (rendered over
// frames, never at start-up) and one frame's share of it.
#include <benchmark/benchmark.h>

#include "flow/sound/music_score.h"
#include "flow/sound/music_stream.h"
#include "flow/sound/sound_recipes.h"
#include "platform/audio/mixer.h"
#include "platform/audio/synth.h"

static void BM_SoundEffectsStartUp(benchmark::State& state) {
    for (auto _ : state)
        for (int i = 0; i < static_cast<int>(sound::Effect::Count); ++i)
            benchmark::DoNotOptimize(
                platform::audio::Render(sound::Recipe(static_cast<sound::Effect>(i)), 1));
}
BENCHMARK(BM_SoundEffectsStartUp)->Unit(benchmark::kMillisecond);

// One section of each kind of the arrangement, rendered whole: the work spread over frames.
static void BM_MusicSection(benchmark::State& state) {
    int section = 0;
    std::vector<platform::audio::Tone> tones;
    for (auto _ : state) {
        sound::MusicSection(section++ % sound::kMusicSections, tones);
        benchmark::DoNotOptimize(platform::audio::Render(tones, 7, sound::MusicSectionSeconds()));
    }
}
BENCHMARK(BM_MusicSection)->Unit(benchmark::kMillisecond);

// The frame's share: one Update's budget of the next section.
static void BM_MusicFrameShare(benchmark::State& state) {
    platform::audio::Mixer mixer;
    sound::MusicStream stream;
    stream.Start(mixer);
    for (auto _ : state) {
        stream.Update();
        if (mixer.MusicQueued()) {  // begin again rather than play the section through
            state.PauseTiming();
            mixer.SetMusic(nullptr);
            stream.Start(mixer);
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_MusicFrameShare)->Unit(benchmark::kMicrosecond);
