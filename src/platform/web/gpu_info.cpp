/*
 * Asks the current WebGL context for its unmasked renderer name and classifies that name. The name
 * stays empty when no context is current, the extension is refused or the query throws.
 */
#include "platform/web/gpu_info.h"

#include <emscripten.h>

#include "platform/render/software_rasteriser.h"

namespace platform {

namespace web {

std::string UnmaskedRenderer() {
    // Room for 255 bytes of UTF-8 and the terminator; stringToUTF8 cuts a longer name to fit.
    char name[256] = {};
    // clang-format off
    EM_ASM(
        {
            let text = "";
            try {
                const gl = GL.currentContext && GL.currentContext.GLctx;
                const info = gl && gl.getExtension('WEBGL_debug_renderer_info');
                if (info) text = String(gl.getParameter(info.UNMASKED_RENDERER_WEBGL));
            } catch (e) {
            }
            stringToUTF8(text, $0, $1);
        },
        name, static_cast<int>(sizeof name));
    // clang-format on
    return name;
}

bool SoftwareRenderer() {
    return IsSoftwareRasteriser(UnmaskedRenderer());
}

}  // namespace web

}  // namespace platform
