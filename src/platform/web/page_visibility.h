// Whether the page can be seen: a hidden tab (another tab, the phone's home screen) draws no
// frames, and the game should neither run nor catch up while it is away.
#pragma once

#include <functional>

namespace platform {

namespace web {

/// Calls `changed(hidden)` each time the page is hidden or shown again (visibilitychange).
/// One watcher at a time; an empty function stops watching.
void WatchVisibility(std::function<void(bool hidden)> changed);
/// True while the page is hidden.
bool PageHidden();

}  // namespace web

}  // namespace platform
