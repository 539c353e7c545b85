// The progress code's reader on any text: a refusal or bytes, never a crash; what it accepts
// is a save document whose code reads back to the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "flow/progress_code.h"
#include "platform/storage/file_code.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    auto bytes = ProgressCode::Read(text);
    if (!bytes) return 0;
    auto code = platform::EncodeFileCode(ProgressCode::kTag, *bytes);
    if (!code) std::abort();
    auto again = ProgressCode::Read(*code);
    if (!again || *again != *bytes) std::abort();
    return 0;
}
