#include "platform/audio/sdl/audio_device.h"

#include <SDL2/SDL.h>

#include <cstdio>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace platform {

namespace audio {

void AudioDevice::Callback(void* user, unsigned char* stream, int bytes) {
    auto* self = static_cast<AudioDevice*>(user);
    self->mixer_->Mix(reinterpret_cast<int16_t*>(stream), bytes / static_cast<int>(sizeof(int16_t)));
}

std::unique_ptr<AudioDevice> AudioDevice::Open(Mixer& mixer) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        std::fprintf(stderr, "tablefoot: no audio (%s); playing silently\n", SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<AudioDevice> device(new AudioDevice());
    device->mixer_ = &mixer;
    SDL_AudioSpec want{};
    want.freq = kSampleRate;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = 1024;  // about 23 ms: short enough for a kick to feel immediate
    want.callback = &AudioDevice::Callback;
    want.userdata = device.get();
    // No allowed changes: SDL converts to whatever the hardware wants, so Mix sees this format.
    SDL_AudioSpec got{};
    device->device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &got, 0);
    if (device->device_ == 0) {
        std::fprintf(stderr, "tablefoot: no audio device (%s); playing silently\n", SDL_GetError());
        // The subsystem stays up until the process ends: quitting it joins SDL's device
        // watcher, which sleeps 100 ms between looks when there is no device.
        return nullptr;
    }
    SetOutput(&mixer);
    SDL_PauseAudioDevice(device->device_, 0);
#ifdef __EMSCRIPTEN__
    // Browsers hold a new AudioContext suspended until a gesture completes: a touch that ends,
    // a click, a key. WebKit (every iPhone browser) grants nothing from `touchstart`, and a drag
    // is no tap, so every such event tries again until the context runs; an iPhone also
    // interrupts it for a call. (The list sits in parentheses so its commas do not split the
    // macro's argument.)
    // clang-format off
    EM_ASM({
        var resume = function() {
            var sdl = Module['SDL2'];
            if (document.hidden || !sdl || !sdl.audioContext) return;
            var state = sdl.audioContext.state;
            if (state === 'suspended' || state === 'interrupted') {
                sdl.audioContext.resume().catch(function() {});
            }
        };
        (['touchend', 'pointerup', 'click', 'keydown']).forEach(function(name) {
            document.addEventListener(name, resume, true);
        });
    });
    // clang-format on
#endif
    return device;
}

void AudioDevice::SetPaused(bool paused) {
    SDL_PauseAudioDevice(device_, paused ? 1 : 0);
#ifdef __EMSCRIPTEN__
    // A paused SDL device still keeps the page's AudioContext running (and the phone's audio
    // hardware awake): suspend the context itself, and on the way back resume it only if it
    // ran before, so a page never touched still waits for its first touch.
    // clang-format off
    EM_ASM({
        var sdl = Module['SDL2'];
        var context = sdl && sdl.audioContext;
        if (!context) return;
        if ($0) {
            Module['tablefootAudioWasRunning'] = context.state === 'running';
            if (context.state === 'running') context.suspend();
        } else if (Module['tablefootAudioWasRunning']) {
            Module['tablefootAudioWasRunning'] = false;
            context.resume();
        }
    }, paused ? 1 : 0);
    // clang-format on
#endif
}

AudioDevice::~AudioDevice() {
    SDL_CloseAudioDevice(device_);  // waits for a running callback to return
    if (Output() == mixer_) SetOutput(nullptr);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace audio

}  // namespace platform
