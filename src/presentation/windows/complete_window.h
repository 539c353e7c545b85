// The level-complete window: next, or replay the level just won.
#pragma once

#include "presentation/windows/simple_window.h"

class CompleteWindow : public SimpleWindow {
public:
    static inline Signal<> EvRestartLevel;

    /// Bound to the window's restart button.
    void OnRestart();
};
