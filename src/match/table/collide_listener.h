// Relay of a trigger volume's enter events to whoever listens, such as a man's pre-collider.
#pragma once

#include "foundation/signals/signal.h"
#include "platform/core/component.h"

namespace platform {
class Collider;
}  // namespace platform

class CollideListener : public platform::Component {
public:
    /// A body entered this node's trigger volume; payload: the body's collider.
    Signal<platform::Collider*> EvTriggerEnter;

    void OnTriggerEnter(platform::Collider& other) override;
};
