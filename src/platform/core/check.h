// TABLEFOOT_ASSERT(condition, "what must hold"): a contract of the code, checked where misuse
// would otherwise corrupt state or read freed memory (an invalid handle, an index out of range, a
// node of another scene). A broken one is a bug: the process prints the file, line, condition and
// message and aborts.
//
// On when TABLEFOOT_ASSERTS is 1 (the test and sanitizer builds: CMake option TABLEFOOT_ASSERTS),
// off in Release, where the condition is not evaluated. Keep conditions cheap and free of effects.
// Outside input (files, arguments) is never asserted: it is refused with a message.
#pragma once

#if defined(TABLEFOOT_ASSERTS) && TABLEFOOT_ASSERTS

namespace platform::detail {
[[noreturn]] void AssertFailed(const char* file, int line, const char* condition, const char* message);
}  // namespace platform::detail

#define TABLEFOOT_ASSERT(condition, message) \
    ((condition) ? static_cast<void>(0)      \
                 : ::platform::detail::AssertFailed(__FILE__, __LINE__, #condition, message))

#else

// Unevaluated, so the names in it still count as used.
#define TABLEFOOT_ASSERT(condition, message) static_cast<void>(sizeof(!(condition)))

#endif
