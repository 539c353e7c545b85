/*
 * Routes the canvas's WebGL context events to one pair of callbacks kept in a function-level
 * static. WatchContextLoss replaces that pair and then sets or clears both browser handlers, so a
 * second call displaces the first watcher.
 */
#include "platform/web/context_loss.h"

#include <emscripten/html5.h>

#include <utility>

namespace platform {

namespace web {

namespace {

constexpr const char* kCanvas = "#canvas";

struct Watchers {
    std::function<void()> lost, restored;
};

Watchers& Current() {
    static Watchers watchers;
    return watchers;
}

EM_BOOL OnLost(int, const void*, void*) {
    if (Current().lost) Current().lost();
    return EM_TRUE;  // prevents the default: without that the context never comes back
}

EM_BOOL OnRestored(int, const void*, void*) {
    if (Current().restored) Current().restored();
    return EM_TRUE;
}

}  // namespace

void WatchContextLoss(std::function<void()> lost, std::function<void()> restored) {
    // One non-empty function is enough to set both handlers, so each handler tests its own
    // function before calling it.
    const bool watch = lost || restored;
    Current() = {std::move(lost), std::move(restored)};
    emscripten_set_webglcontextlost_callback(kCanvas, nullptr, EM_FALSE, watch ? OnLost : nullptr);
    emscripten_set_webglcontextrestored_callback(kCanvas, nullptr, EM_FALSE, watch ? OnRestored : nullptr);
}

}  // namespace web

}  // namespace platform
