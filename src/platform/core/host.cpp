#include "platform/core/host.h"

#include "platform/audio/mixer.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace platform::host {

#ifdef __EMSCRIPTEN__

bool CanQuit() {
    return false;
}

bool HasPagePanels() {
    // clang-format off
    return EM_ASM_INT({ return Module.tablefootOpenPanel ? 1 : 0; }) != 0;
    // clang-format on
}

void OpenPagePanel(const char* name) {
    // clang-format off
    EM_ASM({ if (Module.tablefootOpenPanel) Module.tablefootOpenPanel(UTF8ToString($0)); }, name);
    // clang-format on
}

std::string StorageNote() {
    // pre.js keeps the state; see there for what each means.
    // clang-format off
    const int state = EM_ASM_INT({
        var s = Module.tablefootStorage;
        return s === 'kept' ? 0 : s === 'best-effort' ? 1 : s === 'memory' ? 2 : s === 'failing' ? 3
             : s === 'elsewhere' ? 4 : -1;
    });
    // clang-format on
    switch (state) {
        case 0:
            return "saves kept by the browser";
        case 1:
            return "the browser may clear saves";
        case 2:
        case 3:
        case 4:
            return "progress is not being saved";
        default:
            return "";
    }
}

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

std::string PageAddress() {
    // An address longer than this is no page of ours.
    char text[2048] = {};
    // clang-format off
    EM_ASM({
        if (typeof location === 'undefined') return;
        stringToUTF8(location.origin + location.pathname, $0, $1);
    }, text, static_cast<int>(sizeof text));
    // clang-format on
    return text;
}

ShareOutcome Share(const std::string& title, const std::string& text, const std::string& url) {
    // The page decides: a share sheet where the browser has one and the device is a phone,
    // else its clipboard (see shell.js).
    // clang-format off
    const int how = EM_ASM_INT({
        if (!Module.tablefootShare) return 2;
        return Module.tablefootShare(UTF8ToString($0), UTF8ToString($1), UTF8ToString($2));
    }, title.c_str(), text.c_str(), url.c_str());
    // clang-format on
    return how == 0 ? ShareOutcome::SystemSheet : how == 1 ? ShareOutcome::Copied : ShareOutcome::Unavailable;
}

void SetClipboard(bool (*)(const std::string&)) {}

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

bool CanQuit() {
    return true;
}
bool HasPagePanels() {
    return false;
}
void OpenPagePanel(const char*) {}
std::string StorageNote() {
    return "";
}

void Announce(const std::string&) {}

bool CanFullScreen() {
    return false;
}

bool InFullScreen() {
    return false;
}

void ToggleFullScreen() {}

namespace {
bool (*clipboard)(const std::string&) = nullptr;
}  // namespace

std::string PageAddress() {
#ifdef TABLEFOOT_SITE_ADDRESS
    return TABLEFOOT_SITE_ADDRESS;
#else
    return "";
#endif
}

ShareOutcome Share(const std::string&, const std::string& text, const std::string& url) {
    const std::string whole = text.empty() ? url : text + " " + url;
    return clipboard && clipboard(whole) ? ShareOutcome::Copied : ShareOutcome::Unavailable;
}

void SetClipboard(bool (*copy)(const std::string&)) {
    clipboard = copy;
}

AudioState Audio() {
    return audio::Output() ? AudioState::Playing : AudioState::NoOutput;
}

#endif

}  // namespace platform::host
