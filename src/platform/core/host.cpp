#include "platform/core/host.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace platform::host {

#ifdef __EMSCRIPTEN__

bool CanQuit() {
    return false;
}

bool HasPagePanels() {
    // clang-format off
    return EM_ASM_INT({ return Module.tablefootOpenPanel ? 1 : 0; }) != 0;
    // clang-format on
}

void OpenPagePanel(const char* name) {
    // clang-format off
    EM_ASM({ if (Module.tablefootOpenPanel) Module.tablefootOpenPanel(UTF8ToString($0)); }, name);
    // clang-format on
}

std::string StorageNote() {
    // pre.js keeps the state; see there for what each means.
    // clang-format off
    const int state = EM_ASM_INT({
        var s = Module.tablefootStorage;
        return s === 'kept' ? 0 : s === 'best-effort' ? 1 : s === 'memory' ? 2 : s === 'failing' ? 3
             : s === 'elsewhere' ? 4 : -1;
    });
    // clang-format on
    switch (state) {
        case 0:
            return "saves kept by the browser";
        case 1:
            return "the browser may clear saves";
        case 2:
        case 3:
        case 4:
            return "progress is not being saved";
        default:
            return "";
    }
}

#else

bool CanQuit() {
    return true;
}
bool HasPagePanels() {
    return false;
}
void OpenPagePanel(const char*) {}
std::string StorageNote() {
    return "";
}

#endif

}  // namespace platform::host
