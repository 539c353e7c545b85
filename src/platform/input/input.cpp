/*
 * Turns the events queued between frames into one frame's fixed state: edges and keys last a
 * single latch, while the held flag and position carry over.
 */
#include "platform/input/input.h"

namespace platform {

void Input::Latch() {
    wentDown_ = wentUp_ = false;
    // The first latch has no earlier size, so nothing is rescaled. Later, x 270 at width 540
    // becomes 540 at width 1080.
    if (latchedWidth_ > 0 && latchedHeight_ > 0 && screen.width > 0 && screen.height > 0 &&
        (screen.width != latchedWidth_ || screen.height != latchedHeight_)) {
        position_.x *= static_cast<float>(screen.width) / static_cast<float>(latchedWidth_);
        position_.y *= static_cast<float>(screen.height) / static_cast<float>(latchedHeight_);
    }
    if (screen.width > 0 && screen.height > 0) {
        latchedWidth_ = screen.width;
        latchedHeight_ = screen.height;
    }
    for (const PointerEvent& e : queue_) {
        position_ = e.position;
        switch (e.action) {
            case PointerAction::Down:
                // Only a change of state makes an edge; a down and up in one batch set both flags
                // and leave held_ false.
                if (!held_) wentDown_ = true;
                held_ = true;
                break;
            case PointerAction::Up:
                if (held_) wentUp_ = true;
                held_ = false;
                break;
            case PointerAction::Move:
                break;
        }
    }
    // Swapped, not copied: both keep their capacity, so a frame allocates nothing.
    latched_.swap(queue_);
    queue_.clear();
    keys_ = pendingKeys_;
    pendingKeys_.reset();
    focusLost_ = pendingFocusLost_;
    pendingFocusLost_ = false;
}

}  // namespace platform
