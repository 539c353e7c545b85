// The SDL2 audio output: opens the default device at 44.1 kHz mono and feeds it from a Mixer.
// In the browser SDL plays through WebAudio, which starts on the first touch.
#pragma once

#include <memory>

#include "platform/audio/mixer.h"

namespace platform {

namespace audio {

class AudioDevice {
public:
    /// Opens the default output for `mixer` and makes the mixer the process's Output().
    /// nullptr when no device opens: the game then plays silently, and says so once on stderr.
    static std::unique_ptr<AudioDevice> Open(Mixer& mixer);
    ~AudioDevice();
    /// Silences the output (a hidden page) or lets it play again; the mixer keeps its place. In
    /// a page it also suspends the AudioContext, and resumes it if it was running.
    void SetPaused(bool paused);
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

private:
    AudioDevice() = default;
    static void Callback(void* user, unsigned char* stream, int bytes);
    Mixer* mixer_ = nullptr;
    unsigned int device_ = 0;
};

}  // namespace audio

}  // namespace platform
