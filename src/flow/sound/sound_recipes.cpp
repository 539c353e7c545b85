#include "flow/sound/sound_recipes.h"

#include <cmath>

namespace sound {

using platform::audio::Tone;
using platform::audio::Wave;

namespace {

/// Frequency of a note, in semitones from A4.
float Note(int semitones) {
    return 440.0f * std::pow(2.0f, static_cast<float>(semitones) / 12.0f);
}

/// A bell-like note from sines alone: the fundamental, two harmonics and a soft inharmonic
/// partial, all far below 8 kHz for notes under 1.7 kHz, so nothing buzzes or hisses.
void Chime(std::vector<Tone>& t, float at, float duration, float hz, float gain, float decay) {
    t.push_back({Wave::Sine, at, duration, hz, hz, gain, 0.003f, decay});
    t.push_back({Wave::Sine, at, duration * 0.7f, 2 * hz, 2 * hz, gain * 0.35f, 0.003f, decay * 1.6f});
    t.push_back({Wave::Sine, at, duration * 0.5f, 3 * hz, 3 * hz, gain * 0.15f, 0.003f, decay * 2.2f});
    t.push_back({Wave::Sine, at, duration * 0.4f, 2.76f * hz, 2.76f * hz, gain * 0.08f, 0.003f, decay * 3});
}

/// A crowd's roar: voices of band-passed noise, each swelling at its own time and ebbing at
/// its own slow rate, so together they rise for about half a second and die away.
void Crowd(std::vector<Tone>& t) {
    constexpr int kVoices = 12;
    for (int i = 0; i < kVoices; ++i) {
        const float k = static_cast<float>((i * 7) % kVoices) / kVoices;  // 0…1, scattered
        const float start = 0.03f * static_cast<float>(i);
        Tone v{Wave::Noise, start, 2.6f - start, 0, 0, 0.5f, 0.45f + 0.35f * k, 1.3f + 0.5f * k};
        v.lowPass = 1300 + 900 * k;
        v.highPass = 280 + 260 * (1 - k);
        v.wobbleHz = 2.5f + 3.5f * k;
        v.wobbleDepth = 0.5f;
        t.push_back(v);
    }
}

}  // namespace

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
        case Effect::Coin: {  // two bright chimes, a fourth apart
            std::vector<Tone> t;
            Chime(t, 0, 0.12f, Note(15), 0.2f, 14);
            Chime(t, 0.07f, 0.35f, Note(20), 0.2f, 8);
            return t;
        }
        case Effect::Goal: {  // the crowd's cheer, with a rising fanfare over it
            std::vector<Tone> t;
            Crowd(t);
            const int chord[] = {3, 7, 10, 15};
            for (int i = 0; i < 4; ++i)
                t.push_back({Wave::Triangle,
                             0.1f * static_cast<float>(i),
                             1.0f,
                             Note(chord[i]),
                             Note(chord[i]),
                             0.07f,
                             0.01f,
                             1.8f,
                             5000});
            return t;
        }
        case Effect::Fail:  // a falling, sagging two-note sigh
            return {{Wave::Saw, 0, 0.28f, Note(-2), Note(-4), 0.2f, 0.01f, 3, 1400},
                    {Wave::Saw, 0.26f, 0.5f, Note(-7), Note(-10), 0.2f, 0.01f, 3, 1100}};
        case Effect::Button:
            return {{Wave::Sine, 0, 0.06f, 1100, 1300, 0.3f, 0.002f, 40}};
        case Effect::CounterBump:  // a small tick that sounds with every coin
            return {{Wave::Sine, 0, 0.09f, Note(27), Note(27), 0.2f, 0.002f, 30},
                    {Wave::Sine, 0, 0.05f, 2 * Note(27), 2 * Note(27), 0.05f, 0.002f, 50}};
        case Effect::Purchase: {  // chimes up to the octave
            std::vector<Tone> t;
            const int steps[] = {3, 7, 10, 15};
            for (int i = 0; i < 4; ++i)
                Chime(t, 0.07f * static_cast<float>(i), 0.3f, Note(steps[i]), 0.15f, 7);
            return t;
        }
        case Effect::Count:
            break;
    }
    return {};
}

}  // namespace sound
