#include "platform/haptics/haptics.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace platform {

namespace haptics {

void Vibrate(int milliseconds) {
#ifdef __EMSCRIPTEN__
    // Not emscripten_vibrate: it reaches for `navigator`, which node (the tests, the headless
    // game) lacks, and iPhones have no vibrate. Left unformatted: clang-format splits JS's !==.
    // clang-format off
    EM_ASM({
        if (typeof navigator !== 'undefined' && navigator.vibrate) navigator.vibrate($0);
    }, milliseconds);
    // clang-format on
#else
    (void)milliseconds;
#endif
}

}  // namespace haptics

}  // namespace platform
