/*
 * Folds the events queued since the last latch into one frame's state and empties the queues.
 * Edges last one latch; held_ and position_ carry over.
 */
#include "platform/input/input.h"

namespace platform {

void Input::Latch() {
    wentDown_ = wentUp_ = false;
    for (const PointerEvent& e : queue_) {
        position_ = e.position;
        switch (e.action) {
            case PointerAction::Down:
                // A repeated Down makes no edge. Down then Up in one batch sets both edges.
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
