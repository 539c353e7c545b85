// The daily record's reader on any bytes: a refusal or a record, never a crash; what it
// accepts writes back to bytes that read as the same record.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "flow/daily_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto read = DailyFile::Parse(text);
    if (!read) return 0;
    const std::string written = DailyFile::Format(*read);
    const auto again = DailyFile::Parse(written);
    if (!again || !(*again == *read) || DailyFile::Format(*again) != written) std::abort();
    return 0;
}
