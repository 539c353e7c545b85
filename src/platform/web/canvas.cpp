/*
 * Keeps two sizes of the canvas in step: its drawing buffer in device pixels and its box on the
 * page in CSS pixels. FitCanvas derives the buffer from the box, while ShowCanvasAt fixes the
 * buffer and fits the box to the browser window. Both compare with the current buffer size first,
 * because setting a canvas's width or height clears it even when the value is the same.
 */
#include "platform/web/canvas.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>

namespace platform {

namespace web {

namespace {
constexpr const char* kCanvas = "#canvas";
}

// clang-format off
EM_JS(void, PlaceCanvas, (int w, int h), {
    var c = document.getElementById('canvas');
    var sides = ['width', 'height', 'left', 'top'];
    if (!w || !h) {
        sides.forEach(function (p) { c.style.removeProperty(p); });
        return;
    }
    var k = Math.min(innerWidth / w, innerHeight / h);
    c.style.setProperty('width', (w * k) + 'px', 'important');
    c.style.setProperty('height', (h * k) + 'px', 'important');
    c.style.setProperty('left', ((innerWidth - w * k) / 2) + 'px');
    c.style.setProperty('top', ((innerHeight - h * k) / 2) + 'px');
});
// clang-format on

void CanvasPixelSize(int& width, int& height) {
    emscripten_get_canvas_element_size(kCanvas, &width, &height);
}

void CanvasCssSize(double& width, double& height) {
    emscripten_get_element_css_size(kCanvas, &width, &height);
}

double DevicePixelRatio() {
    return emscripten_get_device_pixel_ratio();
}

void FitCanvas() {
    double cssW = 0, cssH = 0;
    CanvasCssSize(cssW, cssH);
    const double ratio = DevicePixelRatio();
    // A box 360.5 CSS pixels wide at a ratio of 2 gives 721 pixels; a box of zero size still gives
    // 1.
    const int w = std::max(1, static_cast<int>(std::lround(cssW * ratio)));
    const int h = std::max(1, static_cast<int>(std::lround(cssH * ratio)));
    int oldW = 0, oldH = 0;
    CanvasPixelSize(oldW, oldH);
    if (w != oldW || h != oldH) emscripten_set_canvas_element_size(kCanvas, w, h);
}

void ShowCanvasAt(int width, int height) {
    PlaceCanvas(width, height);
    int oldW = 0, oldH = 0;
    CanvasPixelSize(oldW, oldH);
    // A call with 0 by 0 resets only the box; the buffer keeps its size until FitCanvas or another
    // call here changes it.
    if (width > 0 && height > 0 && (width != oldW || height != oldH))
        emscripten_set_canvas_element_size(kCanvas, width, height);
}

float CssPixelsPerInch() {
    // clang-format off
    const int touch = EM_ASM_INT({ return (navigator.maxTouchPoints || 0) > 0 ? 1 : 0; });
    // clang-format on
    return touch ? 160.0f : 96.0f;
}

}  // namespace web

}  // namespace platform
