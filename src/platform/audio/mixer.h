// The software mixer behind the audio output: up to kVoices effects at once over the music,
// mixed to 16-bit mono. The music is a chain of clips: the one playing loops until the next is
// queued, which takes over at its end, so a long piece needs only two buffers. The game thread starts and
// stops sounds; the audio thread calls Mix, which takes a short lock and never allocates.
#pragma once

#include <cstdint>
#include <mutex>

#include "platform/audio/synth.h"

namespace platform {

namespace audio {

class Mixer {
public:
    static constexpr int kVoices = 16;

    /// Plays a clip once at `gain`; the oldest voice gives way when all are busy. The clip
    /// must stay alive until StopAll (the mixer keeps only a pointer).
    void Play(const Clip& clip, float gain = 1);
    /// Stops every effect at once.
    void StopEffects();
    /// The music loop (nullptr: none); it keeps its place when only the gain changes. It stands
    /// still while the music is silent, so switched on again it goes on where it stopped.
    void SetMusic(const Clip* loop);
    /// The clip that follows the playing music at its end; false (and nothing queued) while
    /// another still waits or no music plays. The clip must stay alive until it has played.
    bool QueueMusic(const Clip* next);
    /// Whether a queued clip still waits: once it plays, the clip before it is free again.
    bool MusicQueued();
    /// Music level, reached over about 50 ms so a switch never clicks.
    void SetMusicGain(float gain);
    /// Forgets every clip: after it the clips may be freed.
    void StopAll();

    /// Fills `frames` mono samples. Audio thread; no allocation.
    void Mix(int16_t* out, int frames);

    /// Effects sounding now (for tests and logs).
    int PlayingEffects();

private:
    struct Voice {
        const Clip* clip = nullptr;
        size_t position = 0;
        float gain = 0;
        uint64_t started = 0;
    };
    std::mutex lock_;
    Voice voices_[kVoices];
    uint64_t plays_ = 0;
    const Clip* music_ = nullptr;
    const Clip* musicNext_ = nullptr;
    size_t musicPosition_ = 0;
    float musicGain_ = 0;
    float musicTarget_ = 0;
};

/// The process's audio output, set by the app when a device is open; nullptr when the game
/// runs silent (headless, or no device).
Mixer* Output();
void SetOutput(Mixer* mixer);

}  // namespace audio

}  // namespace platform
