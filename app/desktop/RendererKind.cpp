/*
 * Decides by a case-blind substring search for known rasteriser names in the renderer text.
 */
#include "app/desktop/RendererKind.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

namespace game {

bool IsSoftwareRenderer(std::string_view glRenderer) {
    std::string name(glRenderer);
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    // Keep these lower case: only the searched text is lowercased, not the words.
    static constexpr std::array<std::string_view, 4> kSoftware = {"llvmpipe", "softpipe", "swrast", "software rasterizer"};
    return std::any_of(kSoftware.begin(), kSoftware.end(),
                       [&](std::string_view word) { return name.find(word) != std::string::npos; });
}

}  // namespace game
