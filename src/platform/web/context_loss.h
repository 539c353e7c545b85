// The page's WebGL context can be taken away (a phone reclaims a backgrounded tab's GPU) and
// given back; everything made in it must then be made again.
#pragma once

#include <functional>

namespace platform {

namespace web {

/// Calls `lost()` when the canvas's context is lost (its default prevented, so the browser may
/// give it back) and `restored()` when it is back. Empty functions stop watching.
void WatchContextLoss(std::function<void()> lost, std::function<void()> restored);

}  // namespace web

}  // namespace platform
