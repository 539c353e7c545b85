// Relay of a trigger volume's enter events to whoever listens, such as a man's pre-collider.
#pragma once

#include "foundation/signals/signal.h"
#include "platform/core/component.h"

class Collider;

class CollideListener : public Component {
public:
    /// A body entered this node's trigger volume; payload: the body's collider.
    Signal<Collider*> EvTriggerEnter;

    void OnTriggerEnter(Collider& other) override;
};
