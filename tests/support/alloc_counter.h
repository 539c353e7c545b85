// Counts heap allocations through malloc, calloc, realloc, posix_memalign, aligned_alloc and
// memalign (operator new and libraries such as Bullet all end there), so a test can prove a
// warm frame allocates nothing.
#pragma once

#include <cstddef>

namespace alloc_counter {

/// Number of allocation calls made so far in this process.
size_t Count();
/// Of those, the calls of operator new: our own code's, where a library below (a GL driver)
/// mallocs on its own.
size_t NewCount();

/// Allocations made while the object lived.
class Scope {
public:
    Scope() : start_(Count()), startNew_(NewCount()) {}
    size_t Allocations() const { return Count() - start_; }
    size_t NewCalls() const { return NewCount() - startNew_; }

private:
    size_t start_;
    size_t startNew_;
};

}  // namespace alloc_counter
