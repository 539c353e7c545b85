// Pointer, keyboard and screen state of one frame, latched from queued events.
#pragma once

#include <bitset>
#include <vector>

#include "platform/core/math.h"

namespace platform {

/// Pixels at each edge of the screen.
struct Insets {
    float top = 0, right = 0, bottom = 0, left = 0;
};

struct Screen {
    Screen() = default;
    Screen(int w, int h, float d) : width(w), height(h), dpi(d) {}

    int width = 540;
    int height = 960;
    /// Dots per inch; 0 when the device reports none.
    float dpi = 96;
    /// What a notch, a camera housing, rounded corners or a home bar may cover at each edge:
    /// controls belong inside, the 3D view may run under.
    Insets safeArea;
    /// The player asked the device for less motion: cuts instead of sweeps, no flying effects.
    bool reducedMotion = false;
};

enum class PointerAction { Down, Move, Up };

struct PointerEvent {
    PointerAction action;
    Vec2 position;  // pixels, x right, y up, origin bottom left
};

class Input {
public:
    Input() {
        queue_.reserve(16);
        latched_.reserve(16);
    }

    // Sources (window, input script, bot) queue events between frames.
    void QueuePointer(PointerAction action, Vec2 position) { queue_.push_back({action, position}); }
    void QueueKey(char key) { pendingKeys_.set(static_cast<unsigned char>(key)); }
    /// The app lost the player's attention: the window lost focus, was minimised, or the tab hid.
    void QueueFocusLost() { pendingFocusLost_ = true; }

    /// Applies the queued events to this frame's state (the frame's step 2). When the screen's
    /// pixel size changed since the last latch (a render scale, a resize), the pointer's last
    /// position is rescaled with it first: a finger that did not move stays on the same spot.
    void Latch();

    /// The pointer went down, is held, or went up during this frame.
    bool GetMouseButtonDown() const { return wentDown_; }
    bool GetMouseButton() const { return held_; }
    bool GetMouseButtonUp() const { return wentUp_; }
    Vec2 MousePosition() const { return position_; }
    bool GetKeyDown(char key) const { return keys_.test(static_cast<unsigned char>(key)); }
    /// The key code of Escape, as GetKeyDown and input scripts name it.
    static constexpr char kEscape = 27;
    /// The app lost focus before this frame.
    bool FocusLost() const { return focusLost_; }

    /// The events this frame's latch applied, in order (for recorders).
    const std::vector<PointerEvent>& LatchedPointerEvents() const { return latched_; }
    const std::bitset<256>& LatchedKeys() const { return keys_; }

    bool multiTouchEnabled = true;
    Screen screen;

private:
    std::vector<PointerEvent> queue_;
    std::vector<PointerEvent> latched_;
    std::bitset<256> pendingKeys_;
    std::bitset<256> keys_;
    bool wentDown_ = false, held_ = false, wentUp_ = false;
    bool pendingFocusLost_ = false, focusLost_ = false;
    Vec2 position_{0, 0};
    int latchedWidth_ = 0, latchedHeight_ = 0;
};

}  // namespace platform
