#pragma once
// A PNG file put into a GL texture a few rows at a time, as RGBA8 with its rows bottom first (as the
// engine's own pixels are): the whole picture is never in memory beside the texture. stb_image's
// decode holds the inflated rows and the picture at once (2 × 3.7 MB for the 1280 × 720 logo), and the
// picture again while GL copies it.
//
// Any 8- or 16-bit PNG that is not interlaced: palettes, grey and missing alpha are expanded (alpha
// opaque), 16-bit channels keep their high byte, no gamma is applied (as stb_image decodes it).

#include <filesystem>

#include "app/desktop/GlApi.h"

namespace game {

struct PngTexture {
    GLuint id = 0;  // 0: not a PNG this loader takes (or a damaged one); nothing was made
    int width = 0;
    int height = 0;
};

// Made and bound to GL_TEXTURE_2D, with no sampling set. Interlaced PNGs are not taken (id 0).
PngTexture LoadPngInStrips(const std::filesystem::path& file);

}  // namespace game
