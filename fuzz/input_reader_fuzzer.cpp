// The input reader on any bytes: a script or a message naming the line, never a crash; every
// event it accepts formats to a line it reads back.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/input/input_script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    auto script = platform::InputScript::Parse(text);
    if (!script) {
        if (script.Error().rfind("line ", 0) != 0) std::abort();
        return 0;
    }
    for (const platform::ScriptEvent& e : script->Events()) {
        if (e.frame < 0 || e.frame >= platform::InputScript::kFrameLimit) std::abort();
        if (!platform::InputScript::Parse(platform::InputScript::Format(e))) std::abort();
    }
    if (script->Header() && !platform::InputScript::Parse(platform::InputScript::Format(*script->Header())))
        std::abort();
    return 0;
}
