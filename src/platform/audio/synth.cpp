/*
 * Renders tone recipes into mono sample buffers ahead of playback. Render fixes the clip length
 * first, then runs every tone through an oscillator, a low-pass filter and an envelope, adding the
 * result to the buffer. Phase and filter state start afresh for each tone, while the noise state
 * carries over from one tone to the next, so reordering noise tones changes their samples. The sum
 * is not clamped.
 */
#include "platform/audio/synth.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace audio {

namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr float kFadeOut = 0.005f;

/// One period of the wave at phase 0…1.
float WaveAt(Wave wave, double phase, uint32_t& noise) {
    switch (wave) {
        case Wave::Sine:
            return static_cast<float>(std::sin(kTwoPi * phase));
        case Wave::Triangle:
            return static_cast<float>(phase < 0.5 ? 4 * phase - 1 : 3 - 4 * phase);
        case Wave::Square:
            return phase < 0.5 ? 1.0f : -1.0f;
        case Wave::Saw:
            return static_cast<float>(2 * phase - 1);
        case Wave::Noise:
            // The top 24 bits, 0 to 2^24 - 1, divided by 2^23 less 1 give a value from -1 up to
            // just below 1.
            noise = noise * 1664525u + 1013904223u;  // a small LCG: deterministic and cheap
            return static_cast<float>(noise >> 8) / static_cast<float>(1u << 23) - 1.0f;
    }
    return 0;
}

float Envelope(const Tone& t, float at) {
    // With an attack of 0 the first branch is never taken at time 0, so nothing divides by zero
    // and the tone starts at its peak.
    float e = at < t.attack ? at / t.attack : std::exp(-t.decay * (at - t.attack));
    const float left = t.duration - at;
    if (left < kFadeOut) e *= std::max(left, 0.0f) / kFadeOut;
    return e;
}

}  // namespace

Clip Render(const std::vector<Tone>& tones, uint32_t seed, float length) {
    float end = length;
    if (end <= 0)
        for (const Tone& t : tones) end = std::max(end, t.start + t.duration);
    Clip clip;
    const size_t total = static_cast<size_t>(std::ceil(end * kSampleRate));
    clip.samples.assign(total, 0.0f);
    // An empty clip must leave here, since the mixing loop takes indices modulo total.
    if (total == 0) return clip;
    uint32_t noise = seed ? seed : 1;
    for (const Tone& t : tones) {
        const size_t first = static_cast<size_t>(std::lround(t.start * kSampleRate));
        const size_t count = static_cast<size_t>(t.duration * kSampleRate);
        // The log of the pitch ratio makes the glide even in musical steps: 880 to 440 Hz passes
        // about 622 Hz halfway. If either pitch is not positive, the ratio is 0 and fromHz holds.
        const double ratio = t.fromHz > 0 && t.toHz > 0 ? std::log(t.toHz / t.fromHz) : 0;
        // One-pole low-pass: y += a (x − y), a from the cut-off.
        const float a =
            t.lowPass > 0 ? 1.0f - std::exp(static_cast<float>(-kTwoPi) * t.lowPass / kSampleRate) : 1.0f;
        double phase = 0;
        float filtered = 0;
        for (size_t i = 0; i < count; ++i) {
            const float at = static_cast<float>(i) / kSampleRate;
            const double hz = t.fromHz * std::exp(ratio * (t.duration > 0 ? at / t.duration : 0));
            const float raw = WaveAt(t.wave, phase, noise);
            filtered += a * (raw - filtered);
            clip.samples[(first + i) % total] += filtered * t.gain * Envelope(t, at);
            // Adding up the phase step by step keeps the wave continuous while the pitch glides;
            // dropping the whole part keeps it in WaveAt's range.
            phase += hz / kSampleRate;
            phase -= std::floor(phase);
        }
    }
    return clip;
}

}  // namespace audio

}  // namespace platform
