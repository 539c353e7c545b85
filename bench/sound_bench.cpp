// Cost of making the game's sounds: every effect at start-up, the music's first section (also at
// start-up) and the frame's share of the next section.
#include <benchmark/benchmark.h>

#include "platform/audio/mixer.h"
#include "platform/audio/synth.h"
#include "presentation/sound/music_score.h"
#include "presentation/sound/music_stream.h"
#include "presentation/sound/sound_recipes.h"

static void BM_SoundEffectsStartUp(benchmark::State& state) {
    for (auto _ : state)
        for (int i = 0; i < static_cast<int>(sound::Effect::Count); ++i)
            benchmark::DoNotOptimize(
                platform::audio::Render(sound::Recipe(static_cast<sound::Effect>(i)), 1));
}
BENCHMARK(BM_SoundEffectsStartUp)->Unit(benchmark::kMillisecond);

// Start renders the first section whole; the rest are rendered a frame's share at a time.
static void BM_MusicStart(benchmark::State& state) {
    for (auto _ : state) {
        platform::audio::Mixer mixer;
        sound::MusicStream stream;
        stream.Start(mixer);
        mixer.StopAll();
    }
}
BENCHMARK(BM_MusicStart)->Unit(benchmark::kMillisecond);

// One section of each kind of the arrangement, rendered whole: the work spread over frames.
static void BM_MusicSection(benchmark::State& state) {
    int section = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(platform::audio::Render(
            sound::MusicSection(section++ % sound::kMusicSections), 7, sound::MusicSectionSeconds()));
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
        if (mixer.MusicQueued()) {  // play through the section so the stream starts the next
            state.PauseTiming();
            mixer.SetMusic(nullptr);
            stream.Start(mixer);
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_MusicFrameShare)->Unit(benchmark::kMicrosecond);
