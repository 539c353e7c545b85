// Typed event channels with synchronous delivery.
//
// Fire calls every subscriber connected at that moment, in subscription order,
// and returns after all of them (and everything they fired) have run.
#pragma once

#include <functional>
#include <utility>

#include "platform/core/subject.h"

template <class T = void>
class Signal {
public:
    Signal() = default;
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;

    void Fire(T data) { _signalStream.Fire(data); }
    platform::Subscription Subscribe(std::function<void(T)> observer) {
        return _signalStream.Subscribe([fn = std::move(observer)](const T& v) { fn(v); });
    }

private:
    platform::Subject<T> _signalStream;
};

/// A channel without payload.
template <>
class Signal<void> {
public:
    Signal() = default;
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;

    void Fire() { _signalStream.Fire(platform::Unit{}); }
    platform::Subscription Subscribe(std::function<void()> observer) {
        return _signalStream.Subscribe([fn = std::move(observer)](const platform::Unit&) { fn(); });
    }

private:
    platform::Subject<platform::Unit> _signalStream;
};
