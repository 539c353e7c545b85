/*
 * Keeps one watcher function and registers a single browser callback that forwards visibility
 * changes to it. PageHidden asks the browser directly and needs no watcher.
 */
#include "platform/web/page_visibility.h"

#include <emscripten/html5.h>

#include <utility>

namespace platform {

namespace web {

namespace {

std::function<void(bool)>& Watcher() {
    static std::function<void(bool)> watcher;
    return watcher;
}

EM_BOOL OnChange(int, const EmscriptenVisibilityChangeEvent* e, void*) {
    if (Watcher()) Watcher()(e->hidden != 0);
    return EM_FALSE;
}

}  // namespace

void WatchVisibility(std::function<void(bool hidden)> changed) {
    // Read before the assignment below, which overwrites the old state. The browser callback is
    // then touched only when watching starts or stops; swapping one watcher for another keeps the
    // registration, since OnChange looks the watcher up at each event.
    const bool watching = static_cast<bool>(Watcher());
    Watcher() = std::move(changed);
    if (Watcher() && !watching) emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, OnChange);
    if (!Watcher() && watching) emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, nullptr);
}

bool PageHidden() {
    EmscriptenVisibilityChangeEvent state{};
    emscripten_get_visibility_status(&state);
    return state.hidden != 0;
}

}  // namespace web

}  // namespace platform
