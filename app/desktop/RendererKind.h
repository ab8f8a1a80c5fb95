#pragma once
// Whether the GL draws on the processor: Mesa's software rasterisers (llvmpipe, softpipe, swrast)
// and the like, judged by the GL_RENDERER text. There every sample of a pixel is paid for on the CPU,
// so multisampling multiplies the cost of a frame instead of adding a little to it.

#include <string_view>

namespace game {

bool IsSoftwareRenderer(std::string_view glRenderer);

}  // namespace game
