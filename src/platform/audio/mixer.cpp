/*
 * Sums the busy effect voices and the music into each output sample, then shapes the sum and
 * scales it to 16 bits. One mutex guards all mixer state, and Mix holds it for a whole buffer, so
 * a change made by another thread lands between buffers. A voice is free exactly when its clip is
 * null.
 */
#include "platform/audio/mixer.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace platform {

namespace audio {

namespace {
Mixer* gOutput = nullptr;
// Per-sample step of the music gain: a full swing in about 50 ms.
constexpr float kGainStep = 1.0f / (0.05f * kSampleRate);
}  // namespace

Mixer* Output() {
    return gOutput;
}
void SetOutput(Mixer* mixer) {
    gOutput = mixer;
}

void Mixer::Play(const Clip& clip, float gain) {
    // Empty clips must stay out, because Mix reads a sample before it checks for the end.
    if (clip.samples.empty() || gain <= 0) return;
    std::lock_guard<std::mutex> guard(lock_);
    Voice* slot = &voices_[0];
    for (Voice& v : voices_) {
        if (!v.clip) {
            slot = &v;
            break;
        }
        // The lowest play number is the oldest sound: with plays 1 to 16 still sounding, play 17
        // cuts off play 1.
        if (v.started < slot->started) slot = &v;
    }
    *slot = Voice{&clip, 0, gain, ++plays_};
}

void Mixer::StopEffects() {
    std::lock_guard<std::mutex> guard(lock_);
    for (Voice& v : voices_) v = Voice{};
}

void Mixer::SetMusic(const Clip* loop) {
    std::lock_guard<std::mutex> guard(lock_);
    // Setting the clip already playing keeps its position, but a queued follower is dropped either
    // way.
    if (loop != music_) musicPosition_ = 0;
    music_ = loop && !loop->samples.empty() ? loop : nullptr;
    musicNext_ = nullptr;
}

bool Mixer::QueueMusic(const Clip* next) {
    std::lock_guard<std::mutex> guard(lock_);
    if (!music_ || musicNext_ || !next || next->samples.empty()) return false;
    musicNext_ = next;
    return true;
}

bool Mixer::MusicQueued() {
    std::lock_guard<std::mutex> guard(lock_);
    return musicNext_ != nullptr;
}

void Mixer::SetMusicGain(float gain) {
    std::lock_guard<std::mutex> guard(lock_);
    musicTarget_ = std::clamp(gain, 0.0f, 1.0f);
}

// The target gain survives, so music set afterwards fades in from silence to the level last asked
// for.
void Mixer::StopAll() {
    std::lock_guard<std::mutex> guard(lock_);
    for (Voice& v : voices_) v = Voice{};
    music_ = nullptr;
    musicNext_ = nullptr;
    musicPosition_ = 0;
    musicGain_ = 0;
}

int Mixer::PlayingEffects() {
    std::lock_guard<std::mutex> guard(lock_);
    return static_cast<int>(
        std::count_if(std::begin(voices_), std::end(voices_), [](const Voice& v) { return v.clip; }));
}

void Mixer::Mix(int16_t* out, int frames) {
    std::lock_guard<std::mutex> guard(lock_);
    for (int i = 0; i < frames; ++i) {
        float sum = 0;
        for (Voice& v : voices_) {
            if (!v.clip) continue;
            sum += v.clip->samples[v.position] * v.gain;
            if (++v.position >= v.clip->samples.size()) v = Voice{};
        }
        if (musicGain_ < musicTarget_)
            musicGain_ = std::min(musicTarget_, musicGain_ + kGainStep);
        else if (musicGain_ > musicTarget_)
            musicGain_ = std::max(musicTarget_, musicGain_ - kGainStep);
        if (music_ && musicGain_ > 0) {
            sum += music_->samples[musicPosition_] * musicGain_;
            if (++musicPosition_ >= music_->samples.size()) {
                musicPosition_ = 0;
                // The exchange also empties the queue slot, which lets QueueMusic accept the next
                // clip. Without a follower the same clip starts over.
                if (musicNext_) music_ = std::exchange(musicNext_, nullptr);
            }
        }
        // A soft knee instead of a hard clip when many sounds pile up.
        const float shaped = sum / (1.0f + std::fabs(sum) * 0.25f);
        // A sum of 1 is shaped to 0.8 and written as 25600; from a sum of 4/3 upwards the clamp
        // holds the output at 32000.
        out[i] = static_cast<int16_t>(std::lround(std::clamp(shaped, -1.0f, 1.0f) * 32000.0f));
    }
}

}  // namespace audio

}  // namespace platform
