// Which contacts of a step began, and their delivery to the components of both sides.
//
// Each step the Bullet adapter reports the trigger overlaps and the touches it found. A pair
// that was not there the step before becomes an event; events go out trigger enters first,
// each kind ordered by its key (the first collider's serial, then the second's). A collider
// that leaves the world is forgotten, so its return counts as new.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/ref.h"

namespace platform {

class Collider;
class Component;

namespace physics_detail {

class ContactTracker {
public:
    ContactTracker();

    /// A trigger overlapping a body, or a body touching something (the body first; of two
    /// bodies, the older). Serials order the pairs; colliders are the ones given the events.
    void AddOverlap(uint32_t trigger, Collider& triggerCollider, uint32_t other, Collider& otherCollider);
    void AddTouch(uint32_t body, Collider& bodyCollider, uint32_t other, Collider& otherCollider);
    void ClearTouches() { touchesNow_.clear(); }

    /// Drops the pairs of earlier steps that involve this serial.
    void Forget(uint32_t serial);

    /// Turns this step's new pairs into events and calls both sides of each. A component
    /// destroyed by an earlier callback gets none; disabled ones get none. True when there
    /// was any event (game code may have run).
    bool DeliverBegun();

private:
    struct Pair {
        uint64_t key;
        Collider* first;
        Collider* second;
    };
    struct Event {
        Ref<Collider> first;
        Ref<Collider> second;
        bool trigger;
    };

    void Begin(std::vector<Pair>& now, std::vector<Pair>& before, bool trigger);
    void Deliver(const Ref<Collider>& to, const Ref<Collider>& other, bool trigger);

    std::vector<Pair> triggersNow_, triggersBefore_, touchesNow_, touchesBefore_;
    std::vector<Event> events_;
    std::vector<Ref<Component>> receivers_;
};

}  // namespace physics_detail

}  // namespace platform
