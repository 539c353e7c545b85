// Outcomes of file operations: success, or the reason of the failure.
#pragma once

#include <optional>
#include <string>
#include <utility>

#include "platform/core/check.h"

namespace platform {

/// Outcome of an operation without a value; `error` says why it failed.
struct IoStatus {
    bool ok = true;
    std::string error;

    static IoStatus Succeeded() { return {}; }
    static IoStatus Failure(std::string why) { return {false, std::move(why)}; }
    explicit operator bool() const { return ok; }
};

/// A value, or the reason there is none.
template <class T>
class Expected {
public:
    Expected(T value) : value_(std::move(value)) {}
    static Expected Failure(std::string why) { return Expected(std::move(why), FailureTag{}); }

    bool HasValue() const { return value_.has_value(); }
    explicit operator bool() const { return HasValue(); }

    const T& Value() const& {
        TABLEFOOT_ASSERT(value_, "a value is read only when there is one");
        return *value_;
    }
    T&& Value() && {
        TABLEFOOT_ASSERT(value_, "a value is read only when there is one");
        return std::move(*value_);
    }
    const T& operator*() const& { return Value(); }
    const T* operator->() const { return &Value(); }

    /// Empty when there is a value.
    const std::string& Error() const { return error_; }

private:
    struct FailureTag {};
    Expected(std::string why, FailureTag) : error_(std::move(why)) {}

    std::optional<T> value_;
    std::string error_;
};

}  // namespace platform
