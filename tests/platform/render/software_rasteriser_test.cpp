// Telling a software rasteriser from a GPU by the name the driver or the browser gives.
#include "platform/render/software_rasteriser.h"

#include <gtest/gtest.h>

namespace {

// Runs a table of renderer names through IsSoftwareRasteriser. Mesa alone in a name decides
// nothing, since it also drives real GPUs, as the Intel row shows, and an empty name counts as not
// software.
TEST(SoftwareRasteriserTest, KnowsMesasAndChromiumsRasterisersAndNoGpu) {
    const struct {
        const char* name;
        bool software;
    } cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Mesa DRI swrast", true},
        {"ANGLE (Google, Vulkan 1.3.0 (SwiftShader Device (Subzero) (0x0000C0DE)), SwiftShader driver)",
         true},
        {"Google SwiftShader", true},
        {"Microsoft Basic Render Driver (Software Rasterizer)", true},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"ANGLE (NVIDIA, NVIDIA GeForce RTX 3060 Direct3D11 vs_5_0 ps_5_0, D3D11)", false},
        {"Apple M1", false},
        {"", false},
    };
    // Printing the name tells which row failed.
    for (const auto& c : cases) EXPECT_EQ(platform::IsSoftwareRasteriser(c.name), c.software) << c.name;
}

}  // namespace
