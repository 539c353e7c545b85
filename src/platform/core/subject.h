// Multicast event stream with disposable subscriptions.
//
// Fire calls the subscribers connected when it starts, in subscription order.
// A subscriber disposed during a fire is skipped from then on; one added during
// a fire waits for the next. Nested fires run to their end first. A warm fire
// allocates nothing.
#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace platform {

namespace detail {

/// One connected callback. Heap-held so that a callback never moves while it runs.
struct SubscriberSlot {
    bool connected = true;
};

}  // namespace detail

/// Handle of one subscription; disposing it, or letting the handle go, disconnects the
/// subscriber, so no callback outlives the code that made it. Components keep theirs with
/// Component::Bind, which ties them to the component's life.
class Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::shared_ptr<detail::SubscriberSlot> slot) : slot_(std::move(slot)) {}
    Subscription(Subscription&&) noexcept = default;
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Dispose();
            slot_ = std::move(other.slot_);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Dispose(); }

    void Dispose() {
        if (slot_) slot_->connected = false;
        slot_.reset();
    }
    bool IsConnected() const { return slot_ && slot_->connected; }

private:
    std::shared_ptr<detail::SubscriberSlot> slot_;
};

template <class T>
class Subject {
public:
    using Callback = std::function<void(const T&)>;

    Subject() { subscribers_.reserve(4); }
    Subject(const Subject&) = delete;
    Subject& operator=(const Subject&) = delete;

    Subscription Subscribe(Callback callback) {
        auto slot = std::make_shared<Slot>();
        slot->callback = std::move(callback);
        subscribers_.push_back(slot);
        return Subscription(std::move(slot));
    }

    void Fire(const T& value) {
        const size_t count = subscribers_.size();
        ++depth_;
        for (size_t i = 0; i < count; ++i) {
            // Index, not iterator: a nested Subscribe may grow the vector.
            Slot* slot = subscribers_[i].get();
            if (slot->connected) slot->callback(value);
        }
        if (--depth_ == 0) Compact();
    }

    size_t SubscriberCount() const {
        size_t n = 0;
        for (const auto& s : subscribers_) n += s->connected ? 1u : 0u;
        return n;
    }

private:
    struct Slot : detail::SubscriberSlot {
        Callback callback;
    };

    void Compact() {
        std::erase_if(subscribers_, [](const std::shared_ptr<Slot>& s) { return !s->connected; });
    }

    std::vector<std::shared_ptr<Slot>> subscribers_;
    int depth_ = 0;
};

/// The empty value carried by streams without payload.
struct Unit {};

}  // namespace platform
