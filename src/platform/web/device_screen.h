// What the page knows of the phone's screen beyond its size: the insets of a notch, rounded
// corners and a home bar (CSS env(safe-area-inset-*)), and the reduced-motion preference.
#pragma once

#include "platform/input/input.h"

namespace platform {

namespace web {

/// The safe-area insets in device pixels, as last read: at the first call, on every resize and
/// orientation change, and once a second besides (nothing announces every change of them).
Insets SafeAreaInsets();
/// True while the player's device asks for reduced motion (prefers-reduced-motion: reduce).
bool PrefersReducedMotion();

}  // namespace web

}  // namespace platform
