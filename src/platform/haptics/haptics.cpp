#include "platform/haptics/haptics.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/html5.h>
#endif

namespace haptics {

void Vibrate(int milliseconds) {
#ifdef __EMSCRIPTEN__
    emscripten_vibrate(milliseconds);
#else
    (void)milliseconds;
#endif
}

}  // namespace haptics
