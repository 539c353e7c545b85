/*
 * Builds each effect as a list of tones from fixed numbers, with no state, so the same effect
 * gives the same list each time. Musical pitches are written as semitones and turned into hertz by
 * Note, while noise layers pass zero for both frequencies. Tones that share a start time are
 * layered; later start times make a sequence.
 */
#include "presentation/sound/sound_recipes.h"

#include <cmath>

namespace sound {

using platform::audio::Tone;
using platform::audio::Wave;

namespace {

/// Frequency of a note, in semitones from A4.
float Note(int semitones) {
    // Twelve semitones double the frequency: 3 gives about 523 Hz (C5) and -2 about 392 Hz (G4).
    return 440.0f * std::pow(2.0f, static_cast<float>(semitones) / 12.0f);
}

}  // namespace

// Count marks the end of the enum and gives an empty list. The switch has no default label, so
// compilers can warn when a new effect lacks a case.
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
        case Effect::Coin:  // two bright notes
            // C6 at about 1047 Hz, then G6 at about 1568 Hz; the second starts at 0.07 s, just
            // before the first ends at 0.08 s.
            return {{Wave::Square, 0, 0.08f, Note(15), Note(15), 0.18f, 0.002f, 8, 6000},
                    {Wave::Square, 0.07f, 0.25f, Note(22), Note(22), 0.18f, 0.002f, 9, 6000}};
        case Effect::Goal: {  // a swelling crowd and a rising fanfare
            std::vector<Tone> t{{Wave::Noise, 0, 1.6f, 0, 0, 0.5f, 0.45f, 1.6f, 900},
                                {Wave::Noise, 0.1f, 1.3f, 0, 0, 0.25f, 0.3f, 2.0f, 2400}};
            // C5, E5, G5 and C6, a major chord. The notes start 0.1 s apart and last 0.7 s, so all
            // four sound together from 0.3 s to 0.7 s.
            const int chord[] = {3, 7, 10, 15};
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
        case Effect::Fail:  // a falling, sagging two-note sigh
            // The first note slides from about 392 to 349 Hz, the second from about 294 to 247 Hz.
            return {{Wave::Saw, 0, 0.28f, Note(-2), Note(-4), 0.2f, 0.01f, 3, 1400},
                    {Wave::Saw, 0.26f, 0.5f, Note(-7), Note(-10), 0.2f, 0.01f, 3, 1100}};
        case Effect::Button:
            return {{Wave::Sine, 0, 0.06f, 1100, 1300, 0.3f, 0.002f, 40}};
        case Effect::CounterBump:
            return {{Wave::Triangle, 0, 0.09f, Note(27), Note(27), 0.22f, 0.002f, 30}};
        case Effect::Purchase: {  // an arpeggio up to the octave
            std::vector<Tone> t;
            // The same chord as the goal fanfare but quicker: the last note starts at 0.21 s, as
            // the first is about to end at 0.22 s.
            const int steps[] = {3, 7, 10, 15};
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
        case Effect::Count:
            break;
    }
    return {};
}

}  // namespace sound
