// The save file's reader on any bytes: a refusal or a record, never a crash; what it accepts
// writes back to bytes that read as the same record.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "flow/save_container.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    auto read = SaveLoad::SaveContainer::FromJson(text);
    if (!read) return 0;
    const std::string written = read->ToJson();
    auto again = SaveLoad::SaveContainer::FromJson(written);
    if (!again || again->ToJson() != written) std::abort();
    return 0;
}
