// What draws the page. WebGL's GL_RENDERER always reads "WebKit WebGL"; the real name sits
// behind the WEBGL_debug_renderer_info extension, where the browser offers it.
#pragma once

#include <string>

namespace platform {

namespace web {

/// The GPU's own name (for example "... SwiftShader ..."), or "" when the browser hides it.
std::string UnmaskedRenderer();
/// True when that name is a software rasterizer.
bool SoftwareRenderer();

}  // namespace web

}  // namespace platform
