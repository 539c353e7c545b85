#include "platform/core/host.h"

namespace platform::host {

bool CanQuit() {
#ifdef __EMSCRIPTEN__
    return false;
#else
    return true;
#endif
}

}  // namespace platform::host
