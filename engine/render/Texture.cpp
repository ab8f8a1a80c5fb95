/*
 * Keeps a texture's pixels as RGBA bytes, converting colours on the way in and out. Each accepted
 * write raises both this texture's revision and the count shared by all textures; a rejected one
 * changes neither.
 */
#include "engine/render/Texture.h"

#include <cassert>
#include <cmath>
#include <utility>

#include "engine/math/Colors.h"
#include "engine/math/Scalar.h"

namespace engine {
namespace {

std::uint8_t ToByte(float channel) {
    // Rounds to nearest rather than truncating, so 0.5 becomes 127.5 and is stored as 128.
    return static_cast<std::uint8_t>(std::lround(Clamp01(channel) * 255.0f));
}

}  // namespace

Texture::Texture(std::string name, int width, int height)
    : name(std::move(name)), width(width), height(height) {
    assert(width > 0 && height > 0 && "a texture has at least one pixel");
}

bool Texture::SetPixels(std::vector<std::uint8_t> rgba) {
    if (rgba.size() != static_cast<std::size_t>(width) * height * 4) return false;
    pixels = std::move(rgba);
    ++revision;
    ++changes;
    return true;
}

void Texture::SetPixel(int x, int y, const Color& color) {
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    // The first single write allocates the whole picture zeroed, so pixels not yet written have
    // zero alpha.
    if (pixels.empty()) pixels.assign(static_cast<std::size_t>(width) * height * 4, 0);
    // In a texture 4 wide, pixel (1, 2) starts at (2 * 4 + 1) * 4 = 36.
    const std::size_t at = (static_cast<std::size_t>(y) * width + x) * 4;
    pixels[at] = ToByte(color.r);
    pixels[at + 1] = ToByte(color.g);
    pixels[at + 2] = ToByte(color.b);
    pixels[at + 3] = ToByte(color.a);
    ++revision;
    ++changes;
}

Color Texture::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height || pixels.empty()) return kColorClear;
    const std::size_t at = (static_cast<std::size_t>(y) * width + x) * 4;
    return ColorFromBytes(pixels[at], pixels[at + 1], pixels[at + 2], pixels[at + 3]);
}

}  // namespace engine
