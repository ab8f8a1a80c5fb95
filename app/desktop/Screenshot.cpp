/*
 * Reads the back buffer through GL, turns its rows over and has stb write them as an RGB PNG.
 */
#include "app/desktop/Screenshot.h"

#include <stb_image_write.h>

#include <cstdint>
#include <vector>

#include "app/desktop/GlApi.h"

namespace game {

bool Screenshot::Write(const std::filesystem::path& file, int width, int height, std::string& error) {
    if (width <= 0 || height <= 0) {
        error = "the window has no size";
        return false;
    }
    const std::size_t row = std::size_t(width) * 3;
    std::vector<std::uint8_t> pixels(row * std::size_t(height));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    // Packs rows without padding, as the buffer is sized: at GL's default alignment of 4, a width
    // of 5 would take 16 bytes a row, not 15.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    // GL reads the bottom row first.
    std::vector<std::uint8_t> flipped(pixels.size());
    for (int y = 0; y < height; ++y) {
        // With a height of 3, output row 0 comes from row 2 and output row 2 from row 0.
        const std::uint8_t* from = pixels.data() + row * std::size_t(height - 1 - y);
        std::copy(from, from + row, flipped.data() + row * std::size_t(y));
    }
    if (!stbi_write_png(file.string().c_str(), width, height, 3, flipped.data(), int(row))) {
        error = file.string() + ": cannot be written";
        return false;
    }
    return true;
}

}  // namespace game
