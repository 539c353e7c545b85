// Counts global operator new calls, so a test can prove a warm frame allocates nothing.
#pragma once

#include <cstddef>

namespace alloc_counter {

/// Number of operator new calls made so far in this process.
size_t Count();

/// Allocations made while the object lived.
class Scope {
public:
    Scope() : start_(Count()) {}
    size_t Allocations() const { return Count() - start_; }

private:
    size_t start_;
};

}  // namespace alloc_counter
