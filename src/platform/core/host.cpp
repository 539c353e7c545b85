#include "platform/core/host.h"

#include "platform/audio/mixer.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace platform::host {

bool CanQuit() {
#ifdef __EMSCRIPTEN__
    return false;
#else
    return true;
#endif
}

#ifdef __EMSCRIPTEN__

void Announce(const std::string& text) {
    // clang-format off
    EM_ASM({ if (Module.announce) Module.announce(UTF8ToString($0)); }, text.c_str());
    // clang-format on
}

bool CanFullScreen() {
    // clang-format off
    return EM_ASM_INT({
        if (typeof document === 'undefined') return 0;
        return (document.fullscreenEnabled || document.webkitFullscreenEnabled) ? 1 : 0;
    }) != 0;
    // clang-format on
}

bool InFullScreen() {
    // clang-format off
    return EM_ASM_INT({
        if (typeof document === 'undefined') return 0;
        return (document.fullscreenElement || document.webkitFullscreenElement) ? 1 : 0;
    }) != 0;
    // clang-format on
}

void ToggleFullScreen() {
    // clang-format off
    EM_ASM({
        if (typeof document === 'undefined') return;
        var d = document;
        var failed = function(e) { console.warn('tablefoot: no full screen: ' + e); };
        if (d.fullscreenElement || d.webkitFullscreenElement) {
            var leave = d.exitFullscreen || d.webkitExitFullscreen;
            var p = leave.call(d);
            if (p && p.catch) p.catch(failed);
            return;
        }
        var e = d.documentElement;
        var enter = e.requestFullscreen || e.webkitRequestFullscreen;
        if (!enter) return;
        var q = enter.call(e, {navigationUI: 'hide'});
        if (q && q.catch) q.catch(failed);
    });
    // clang-format on
}

AudioState Audio() {
    if (!audio::Output()) return AudioState::NoOutput;
    // clang-format off
    const int running = EM_ASM_INT({
        var sdl = Module['SDL2'];
        if (!sdl || !sdl.audioContext) return 1;  // an output of no WebAudio's: nothing to wait for
        return sdl.audioContext.state === 'running' ? 1 : 0;
    });
    // clang-format on
    return running ? AudioState::Playing : AudioState::WaitingForTap;
}

#else

void Announce(const std::string&) {}

bool CanFullScreen() {
    return false;
}

bool InFullScreen() {
    return false;
}

void ToggleFullScreen() {}

AudioState Audio() {
    return audio::Output() ? AudioState::Playing : AudioState::NoOutput;
}

#endif

}  // namespace platform::host
