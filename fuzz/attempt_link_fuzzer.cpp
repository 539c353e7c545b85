// The replay link's reader on any text: a refusal or an attempt, never a crash; what it
// accepts encodes again, and that code reads back to the same code.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "flow/share/attempt_link.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    auto link = DecodeAttemptLink(text);
    if (!link) return 0;
    auto code = EncodeAttemptLink(*link);
    if (!code) std::abort();
    auto again = DecodeAttemptLink(*code);
    if (!again) std::abort();
    auto same = EncodeAttemptLink(*again);
    if (!same || *same != *code) std::abort();
    return 0;
}
