/*
 * Turns the pairs reported for a step into enter events for pairs that were absent the step
 * before. AddOverlap and AddTouch collect pairs; DeliverBegun then compares them with the previous
 * lists and calls the components on both sides. Pairs are matched by serial keys, so colliders
 * that are gone are never dereferenced in the comparison.
 */
#include "platform/physics/contact_tracker.h"

#include <algorithm>

#include "platform/core/scene_node.h"
#include "platform/physics/collider.h"

namespace platform {

namespace physics_detail {
namespace {
// Order matters: (2, 5) gives 0x0000000200000005, while (5, 2) is a different pair.
uint64_t Key(uint32_t first, uint32_t second) {
    return (uint64_t{first} << 32) | second;
}
}  // namespace

ContactTracker::ContactTracker() {
    for (auto* v : {&triggersNow_, &triggersBefore_, &touchesNow_, &touchesBefore_}) v->reserve(64);
    events_.reserve(32);
    receivers_.reserve(16);
}

void ContactTracker::AddOverlap(uint32_t trigger,
                                Collider& triggerCollider,
                                uint32_t other,
                                Collider& otherCollider) {
    triggersNow_.push_back({Key(trigger, other), &triggerCollider, &otherCollider});
}

void ContactTracker::AddTouch(uint32_t body,
                              Collider& bodyCollider,
                              uint32_t other,
                              Collider& otherCollider) {
    touchesNow_.push_back({Key(body, other), &bodyCollider, &otherCollider});
}

void ContactTracker::Forget(uint32_t serial) {
    // Pairs of earlier steps may name colliders that are gone: compare the keys only.
    auto involves = [serial](const Pair& p) {
        return static_cast<uint32_t>(p.key >> 32) == serial || static_cast<uint32_t>(p.key) == serial;
    };
    // Erasing keeps the remaining pairs in order, which the merge in Begin relies on.
    std::erase_if(triggersBefore_, involves);
    std::erase_if(touchesBefore_, involves);
}

void ContactTracker::Begin(std::vector<Pair>& now, std::vector<Pair>& before, bool trigger) {
    auto byKey = [](const Pair& x, const Pair& y) { return x.key < y.key; };
    std::sort(now.begin(), now.end(), byKey);
    // A pair reported several times in one step gives one event.
    now.erase(
        std::unique(now.begin(), now.end(), [](const Pair& x, const Pair& y) { return x.key == y.key; }),
        now.end());
    // Both lists are sorted, so one forward pass suffices: with before {3, 7} and now {3, 5}, 3
    // continues and only 5 begins.
    size_t j = 0;
    for (const Pair& p : now) {
        while (j < before.size() && before[j].key < p.key) ++j;
        if (j < before.size() && before[j].key == p.key) continue;
        events_.push_back({Ref<Collider>(p.first), Ref<Collider>(p.second), trigger});
    }
    // This step's sorted list becomes the next comparison's baseline, and the old buffer is
    // emptied for reuse.
    std::swap(now, before);
    now.clear();
}

void ContactTracker::Deliver(const Ref<Collider>& to, const Ref<Collider>& other, bool trigger) {
    Collider* self = to.Get();
    if (!self || !other) return;
    const SceneNode& node = self->Node();
    receivers_.clear();
    // Handlers may add or remove components, so the loop runs over a snapshot of references.
    for (int i = 0, n = node.ComponentCount(); i < n; ++i) receivers_.emplace_back(node.GetComponentAt(i));
    for (const Ref<Component>& r : receivers_) {
        Component* c = r.Get();
        // Fetched again for each receiver, as the previous handler may have destroyed it.
        Collider* o = other.Get();
        if (!o) break;
        if (!c || !c->IsActiveAndEnabled()) continue;
        if (trigger)
            c->OnTriggerEnter(*o);
        else
            c->OnCollisionEnter(*o);
    }
    receivers_.clear();
}

bool ContactTracker::DeliverBegun() {
    events_.clear();
    // Both lists are compared before any handler runs, so a Forget during delivery edits the new
    // baselines.
    Begin(triggersNow_, triggersBefore_, true);
    Begin(touchesNow_, touchesBefore_, false);
    const bool any = !events_.empty();
    for (size_t i = 0; i < events_.size(); ++i) {
        Deliver(events_[i].first, events_[i].second, events_[i].trigger);
        Deliver(events_[i].second, events_[i].first, events_[i].trigger);
    }
    events_.clear();
    return any;
}

}  // namespace physics_detail

}  // namespace platform
