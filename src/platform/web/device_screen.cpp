/*
 * Reads the safe-area insets and the reduced-motion preference out of CSS and keeps the latest
 * reading in one state object on Module. Both getters call WatchDeviceScreen first; it builds the
 * probe, the listeners and the state once and returns early after that. The listeners and the
 * timer refresh the state in place, so a getter only looks up a stored value.
 */
#include "platform/web/device_screen.h"

#include <emscripten.h>

namespace platform {

namespace web {

namespace {

// A hidden element padded by the four env() values: its computed padding is the insets in CSS
// pixels. Read again on resize and rotation, and every second.
// clang-format off
EM_JS(void, WatchDeviceScreen, (), {
    if (Module.tablefootScreen) return;
    var probe = document.createElement('div');
    probe.setAttribute('aria-hidden', 'true');
    probe.style.cssText = 'position:fixed;left:0;top:0;width:0;height:0;visibility:hidden;pointer-events:none;' +
        'padding:env(safe-area-inset-top,0px) env(safe-area-inset-right,0px) env(safe-area-inset-bottom,0px) ' +
        'env(safe-area-inset-left,0px)';
    document.body.appendChild(probe);
    var motion = window.matchMedia ? window.matchMedia('(prefers-reduced-motion: reduce)') : null;
    var state = { insets: [0, 0, 0, 0], reducedMotion: false };
    function read() {
        var s = getComputedStyle(probe);
        var ratio = window.devicePixelRatio || 1;
        // The order top, right, bottom, left is the index order InsetAt uses. A computed padding
        // of "47px" at a ratio of 3 becomes 141 device pixels; text that does not parse counts as
        // 0.
        state.insets = [s.paddingTop, s.paddingRight, s.paddingBottom, s.paddingLeft].map(function (v) {
            return (parseFloat(v) || 0) * ratio;
        });
        state.reducedMotion = !!(motion && motion.matches);
    }
    read();
    window.addEventListener('resize', read);
    window.addEventListener('orientationchange', read);
    if (motion && motion.addEventListener) motion.addEventListener('change', read);
    setInterval(read, 1000);
    Module.tablefootScreen = state;
});

// Needs the state object to exist, so WatchDeviceScreen must have run before this.
EM_JS(double, InsetAt, (int edge), { return Module.tablefootScreen.insets[edge]; });
EM_JS(int, ReducedMotionNow, (), { return Module.tablefootScreen.reducedMotion ? 1 : 0; });
// clang-format on

}  // namespace

Insets SafeAreaInsets() {
    WatchDeviceScreen();
    return {static_cast<float>(InsetAt(0)),
            static_cast<float>(InsetAt(1)),
            static_cast<float>(InsetAt(2)),
            static_cast<float>(InsetAt(3))};
}

bool PrefersReducedMotion() {
    WatchDeviceScreen();
    return ReducedMotionNow() != 0;
}

}  // namespace web

}  // namespace platform
