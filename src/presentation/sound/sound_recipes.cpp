/*
 * Builds lists of tones that describe sounds. Recipe returns one effect, mostly from fixed
 * numbers, while MusicLoop computes its list from a grid of bars and beats. Both turn semitone
 * offsets into hertz through Note. Nothing is kept between calls, so each call builds a fresh
 * vector. MusicLoop and MusicLoopSeconds share kBeat and kBars, which keeps the music and its
 * stated length in step when the tempo changes.
 */
#include "presentation/sound/sound_recipes.h"

#include <cmath>

namespace sound {

using platform::audio::Tone;
using platform::audio::Wave;

namespace {

/// Frequency of a note, in semitones from A4.
float Note(int semitones) {
    // Twelve semitones double the frequency: Note(12) is 880 Hz, Note(-12) is 220 Hz and Note(3)
    // is about 523 Hz.
    return 440.0f * std::pow(2.0f, static_cast<float>(semitones) / 12.0f);
}

// One beat is about 0.536 seconds. Every time in the music loop is a multiple of it, so changing
// the tempo here moves all the notes together.
constexpr float kBeat = 60.0f / 112.0f;  // 112 beats a minute
constexpr int kBars = 4;

}  // namespace

// Each tone lists its wave, start time and length in seconds, then its first and last pitch in
// hertz. Equal pitches hold a steady note, and noise tones give 0 for both.
std::vector<Tone> Recipe(Effect effect) {
    switch (effect) {
        case Effect::Kick:  // a thump that falls in pitch, with a click of noise on top
            return {{Wave::Sine, 0, 0.22f, 190, 55, 0.9f, 0.002f, 14},
                    {Wave::Noise, 0, 0.04f, 0, 0, 0.35f, 0.001f, 60, 3500}};
        case Effect::ManTouch:  // a short wooden tock
            return {{Wave::Triangle, 0, 0.07f, 820, 700, 0.45f, 0.001f, 55},
                    {Wave::Noise, 0, 0.02f, 0, 0, 0.12f, 0.001f, 120, 5000}};
        case Effect::Wall:  // a dull knock
            return {{Wave::Sine, 0, 0.12f, 240, 150, 0.5f, 0.001f, 30},
                    {Wave::Noise, 0, 0.05f, 0, 0, 0.2f, 0.001f, 70, 1200}};
        // The notes are about 1047 Hz and 1568 Hz. The second starts at 0.07 seconds, just before
        // the first ends at 0.08, so no gap is heard between them.
        case Effect::Coin:  // two bright notes
            return {{Wave::Square, 0, 0.08f, Note(15), Note(15), 0.18f, 0.002f, 8, 6000},
                    {Wave::Square, 0.07f, 0.25f, Note(22), Note(22), 0.18f, 0.002f, 9, 6000}};
        // The braces give the local vector its own scope; without them the later case labels would
        // jump past its initialisation, which does not compile.
        case Effect::Goal: {  // a swelling crowd and a rising fanfare
            std::vector<Tone> t{{Wave::Noise, 0, 1.6f, 0, 0, 0.5f, 0.45f, 1.6f, 900},
                                {Wave::Noise, 0.1f, 1.3f, 0, 0, 0.25f, 0.3f, 2.0f, 2400}};
            const int chord[] = {3, 7, 10, 15};
            // The notes start 0.1 seconds apart and last 0.7 each, so they pile up into a chord.
            // The last one ends at 1.0 seconds, while the 1.6 second noise is still sounding.
            for (int i = 0; i < 4; ++i)
                t.push_back({Wave::Triangle,
                             0.1f * static_cast<float>(i),
                             0.7f,
                             Note(chord[i]),
                             Note(chord[i]),
                             0.22f,
                             0.01f,
                             3});
            return t;
        }
        // Each note slides down as well: about 392 to 349 Hz, then 294 to 247 Hz. The second
        // begins 0.02 seconds before the first ends.
        case Effect::Fail:  // a falling, sagging two-note sigh
            return {{Wave::Saw, 0, 0.28f, Note(-2), Note(-4), 0.2f, 0.01f, 3, 1400},
                    {Wave::Saw, 0.26f, 0.5f, Note(-7), Note(-10), 0.2f, 0.01f, 3, 1100}};
        case Effect::Button:
            return {{Wave::Sine, 0, 0.06f, 1100, 1300, 0.3f, 0.002f, 40}};
        case Effect::CounterBump:
            return {{Wave::Triangle, 0, 0.09f, Note(27), Note(27), 0.22f, 0.002f, 30}};
        case Effect::Purchase: {  // an arpeggio up to the octave
            std::vector<Tone> t;
            const int steps[] = {3, 7, 10, 15};
            // Starts are 0, 0.07, 0.14 and 0.21 seconds. With a length of 0.22 the notes overlap,
            // and the whole run is over after 0.43 seconds.
            for (int i = 0; i < 4; ++i)
                t.push_back({Wave::Square,
                             0.07f * static_cast<float>(i),
                             0.22f,
                             Note(steps[i]),
                             Note(steps[i]),
                             0.14f,
                             0.002f,
                             6,
                             5000});
            return t;
        }
        // Count only marks the end of the enum and has no sound, so it falls through to the empty
        // list below.
        case Effect::Count:
            break;
    }
    return {};
}

// Four beats in each of four bars: 16 beats, or about 8.57 seconds.
float MusicLoopSeconds() {
    return kBeat * 4 * kBars;
}

std::vector<Tone> MusicLoop() {
    std::vector<Tone> t;
    // C, A minor, F, G: roots in semitones from A4.
    const int roots[kBars] = {-9, -12, -16, -14};
    // Semitones from each root to its third: 3 makes the A chord minor, 4 makes the others major.
    // The array must stay in the same order as the roots.
    const int thirds[kBars] = {4, 3, 4, 4};
    for (int bar = 0; bar < kBars; ++bar) {
        // The bar's start in seconds; bar 2, for example, begins after 8 beats, at about 4.29
        // seconds.
        const float at = kBeat * 4 * static_cast<float>(bar);
        const int root = roots[bar];
        // Bass on beats one and three, a passing fifth on the "and" of four.
        for (int beat : {0, 2})
            t.push_back({Wave::Triangle,
                         at + kBeat * static_cast<float>(beat),
                         kBeat * 0.9f,
                         Note(root - 24),
                         Note(root - 24),
                         0.32f,
                         0.005f,
                         2.5f});
        // The bass sits 24 semitones below the root, so 17 below is 7 above the bass, which is the
        // fifth. It ends at beat 3.95, just inside the bar.
        t.push_back({Wave::Triangle,
                     at + kBeat * 3.5f,
                     kBeat * 0.45f,
                     Note(root - 17),
                     Note(root - 17),
                     0.22f,
                     0.005f,
                     4});
        // Off-beat chord stabs, soft square through a low-pass.
        for (int beat = 0; beat < 4; ++beat)
            for (int interval : {0, thirds[bar], 7})
                t.push_back({Wave::Square,
                             at + kBeat * (static_cast<float>(beat) + 0.5f),
                             kBeat * 0.35f,
                             Note(root + interval),
                             Note(root + interval),
                             0.045f,
                             0.004f,
                             9,
                             1800});
        // A little melody: one note a beat, walking the chord.
        const int tune[4] = {12, 7 + thirds[bar] - 4, 12 + thirds[bar], 7};
        // In the C bar the offsets are 12, 7, 16 and 7 from the root, which gives C, G, E and G.
        for (int beat = 0; beat < 4; ++beat)
            t.push_back({Wave::Sine,
                         at + kBeat * static_cast<float>(beat),
                         kBeat * 0.8f,
                         Note(root + tune[beat]),
                         Note(root + tune[beat]),
                         0.09f,
                         0.01f,
                         3});
        // Hi-hat on every eighth.
        for (int eighth = 0; eighth < 8; ++eighth)
            t.push_back({Wave::Noise,
                         at + kBeat * 0.5f * static_cast<float>(eighth),
                         0.04f,
                         0,
                         0,
                         eighth % 2 ? 0.05f : 0.08f,
                         0.001f,
                         90,
                         9000});
    }
    // The list holds 27 tones a bar, 108 in all, grouped by instrument within each bar and not
    // sorted by start time. The latest ends at beat 15.95, before the loop's 16 beats are up.
    return t;
}

}  // namespace sound
