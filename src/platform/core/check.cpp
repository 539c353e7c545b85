/*
 * Reports a broken contract on stderr and aborts, flushing first because abort need not; compiled
 * only when TABLEFOOT_ASSERTS is on.
 */
#include "platform/core/check.h"

#include <cstdio>
#include <cstdlib>

#if defined(TABLEFOOT_ASSERTS) && TABLEFOOT_ASSERTS

namespace platform::detail {

void AssertFailed(const char* file, int line, const char* condition, const char* message) {
    std::fprintf(stderr, "%s:%d: check failed: %s (%s)\n", file, line, condition, message);
    std::fflush(stderr);
    std::abort();
}

}  // namespace platform::detail

#endif
