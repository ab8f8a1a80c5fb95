// Which GL_RENDERER texts name a GL that draws on the processor.

#include <gtest/gtest.h>

#include "app/desktop/RendererKind.h"

namespace {

// Letter case does not matter, as the LLVMPIPE row shows. Neither LLVM nor Mesa alone can decide,
// since rows for real GPUs contain those words too. An empty text counts as not software.
TEST(RendererKind, MesasSoftwareRasterisersDrawOnTheProcessorAndGpusDoNot) {
    struct Case {
        const char* renderer;
        bool software;
    };
    const Case cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Software Rasterizer", true},
        {"Mesa X11 swrast", true},
        {"LLVMPIPE (LLVM 12)", true},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"AMD Radeon RX 580 Series (polaris10, LLVM 15.0.6, DRM 3.49)", false},
        {"NVIDIA GeForce GTX 1050/PCIe/SSE2", false},
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(game::IsSoftwareRenderer(c.renderer), c.software) << c.renderer;
}

}  // namespace
