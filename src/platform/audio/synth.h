// Sound synthesis: tones and noise bursts with simple envelopes and filters, rendered into mono
// sample buffers that the mixer plays. Nothing here runs on the audio thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

namespace audio {

/// Samples per second of every clip and of the output.
constexpr int kSampleRate = 44100;

enum class Wave { Sine, Triangle, Square, Saw, Noise };

/// One voice of a sound: a wave gliding between two pitches under an attack-decay envelope.
struct Tone {
    Wave wave = Wave::Sine;
    /// Seconds from the start of the sound.
    float start = 0;
    float duration = 0.1f;
    /// Pitch at the start and at the end, in hertz; the glide is exponential. Noise ignores it.
    float fromHz = 440;
    float toHz = 440;
    /// Peak amplitude, 0…1.
    float gain = 0.5f;
    /// Seconds of the (smooth) rise to the peak.
    float attack = 0.004f;
    /// Exponential fall per second after the attack; 0 holds the peak. Every tone fades out
    /// over its last 5 ms, so none ends in a click.
    float decay = 10;
    /// Cut-off of a two-pole low-pass filter in hertz (softens noise and square waves); 0: none.
    float lowPass = 0;
    /// Cut-off of a one-pole high-pass filter in hertz; with lowPass it leaves a band. 0: none.
    float highPass = 0;
    /// A slow swell and ebb of the level: its rate in hertz and its depth, 0…1.
    float wobbleHz = 0;
    float wobbleDepth = 0;
};

/// A rendered sound: mono float samples at kSampleRate, nominally within −1…1.
struct Clip {
    std::vector<float> samples;
    float Seconds() const { return static_cast<float>(samples.size()) / kSampleRate; }
};

/// Renders the tones, summed, into one clip as long as the last tone, or `length` seconds
/// when given (for loops: tones past the end wrap round to its start). Noise draws on `seed`,
/// so the same recipe always gives the same samples.
Clip Render(const std::vector<Tone>& tones, uint32_t seed = 1, float length = 0);

/// Adds one tone into `samples` (wrapping past the end), its noise drawn from `seed`; a long
/// sound can so be rendered a few tones at a time. Returns the samples it wrote.
size_t AddTone(std::vector<float>& samples, const Tone& tone, uint32_t seed);

}  // namespace audio

}  // namespace platform
