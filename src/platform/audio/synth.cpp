#include "platform/audio/synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform {

namespace audio {

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;
constexpr float kFadeOut = 0.005f;

/// sin(2π phase) for a phase in 0…1, by a polynomial good to about 1e-7: far cheaper than the
/// game's exact sine and with no harmonic anyone could hear.
float Sine(double phase) {
    double x = phase >= 0.5 ? phase - 1 : phase;  // −0.5…0.5
    if (x > 0.25)
        x = 0.5 - x;
    else if (x < -0.25)
        x = -0.5 - x;
    const double a = kTwoPi * x, a2 = a * a;
    return static_cast<float>(a *
                              (1 - a2 / 6 * (1 - a2 / 20 * (1 - a2 / 42 * (1 - a2 / 72 * (1 - a2 / 110))))));
}

/// A smooth 0…1 ramp with no corner at either end: a corner in an envelope is a click that
/// reaches every frequency.
float Ease(float x) {
    return 0.5f - 0.5f * Sine(0.25 + 0.5 * static_cast<double>(x));
}

/// One period of the wave at phase 0…1.
float WaveAt(Wave wave, double phase, uint32_t& noise) {
    switch (wave) {
        case Wave::Sine:
            return Sine(phase);
        case Wave::Triangle:
            return static_cast<float>(phase < 0.5 ? 4 * phase - 1 : 3 - 4 * phase);
        case Wave::Square:
            return phase < 0.5 ? 1.0f : -1.0f;
        case Wave::Saw:
            return static_cast<float>(2 * phase - 1);
        case Wave::Noise:
            noise = noise * 1664525u + 1013904223u;  // a small LCG: deterministic and cheap
            return static_cast<float>(noise >> 8) / static_cast<float>(1u << 23) - 1.0f;
    }
    return 0;
}

/// Coefficient of a one-pole filter stage at `hz`: y += a (x − y).
float OnePole(float hz) {
    return hz > 0 ? 1.0f - std::exp(static_cast<float>(-kTwoPi) * hz / kSampleRate) : 1.0f;
}

}  // namespace

size_t AddTone(std::vector<float>& samples, const Tone& t, uint32_t seed) {
    const size_t total = samples.size();
    if (total == 0 || t.duration <= 0) return 0;
    const size_t first = static_cast<size_t>(std::lround(t.start * kSampleRate));
    const size_t count = static_cast<size_t>(t.duration * kSampleRate);
    const size_t fadeFrom = count - std::min(count, static_cast<size_t>(kFadeOut * kSampleRate));
    const size_t attackEnd = static_cast<size_t>(t.attack * kSampleRate);
    // The pitch glides by a constant factor per sample, the envelope falls by one.
    const double glide = t.fromHz > 0 && t.toHz > 0 && count > 0
                             ? std::pow(t.toHz / t.fromHz, 1.0 / static_cast<double>(count))
                             : 1;
    const float fall = std::exp(-t.decay / kSampleRate);
    const float low = OnePole(t.lowPass), high = t.highPass > 0 ? OnePole(t.highPass) : 0.0f;
    const float wobbleStep = t.wobbleHz / kSampleRate;
    uint32_t noise = seed ? seed : 1;
    double phase = 0, step = t.fromHz / kSampleRate;
    float stage1 = 0, stage2 = 0, lowest = 0, decayed = 1, wobble = 0;
    size_t at = first % total;
    for (size_t i = 0; i < count; ++i) {
        float x = WaveAt(t.wave, phase, noise);
        if (t.lowPass > 0) {
            stage1 += low * (x - stage1);
            stage2 += low * (stage1 - stage2);
            x = stage2;
        }
        if (high > 0) {  // what a slow follower leaves
            lowest += high * (x - lowest);
            x -= lowest;
        }
        float e = decayed;
        if (i < attackEnd)
            e = Ease(static_cast<float>(i) / static_cast<float>(attackEnd));
        else
            decayed *= fall;
        if (i >= fadeFrom)
            e *= Ease(static_cast<float>(count - i) / static_cast<float>(count - fadeFrom + 1));
        if (t.wobbleDepth > 0) {
            e *= 1.0f -
                 t.wobbleDepth * 0.5f * (1.0f - Sine(wobble + 0.25f >= 1 ? wobble - 0.75f : wobble + 0.25f));
            wobble += wobbleStep;
            if (wobble >= 1) wobble -= 1;
        }
        samples[at] += x * t.gain * e;
        if (++at == total) at = 0;
        phase += step;
        if (phase >= 1) phase -= 1;
        step *= glide;
    }
    return count;
}

Clip Render(const std::vector<Tone>& tones, uint32_t seed, float length) {
    float end = length;
    if (end <= 0)
        for (const Tone& t : tones) end = std::max(end, t.start + t.duration);
    Clip clip;
    clip.samples.assign(static_cast<size_t>(std::ceil(end * kSampleRate)), 0.0f);
    // Each tone its own noise, so a tone sounds the same whatever comes before it.
    uint32_t n = 0;
    for (const Tone& t : tones) AddTone(clip.samples, t, seed * 2654435761u + ++n * 40503u);
    return clip;
}

}  // namespace audio

}  // namespace platform
