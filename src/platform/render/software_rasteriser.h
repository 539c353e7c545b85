// Whether a GPU name (GL_RENDERER, or the browser's unmasked one) is a software rasteriser:
// one that pays for every pixel and triangle on the CPU, so the renderer spends less.
#pragma once

#include <string_view>

namespace platform {

/// True for Mesa's llvmpipe, softpipe and swrast, SwiftShader (Chromium's fallback, also behind
/// ANGLE) and drivers that call themselves software ("Software Rasterizer").
inline bool IsSoftwareRasteriser(std::string_view gpuName) {
    for (const std::string_view soft : {"llvmpipe", "softpipe", "swrast", "SwiftShader", "Software"})
        if (gpuName.find(soft) != std::string_view::npos) return true;
    return false;
}

}  // namespace platform
