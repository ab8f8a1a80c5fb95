/*
 * Load decodes an image file to three bytes a pixel, and Picture turns those bytes into numbers a
 * test can hold against a threshold. Share and Brightness read a rectangle pixel by pixel through
 * At, while DistinctColours walks the bytes directly. Rectangles are fractions, so one region fits
 * pictures of different sizes.
 */
#pragma once
// A screenshot of the game's window read back, and the pixel statistics the window tests judge it by.

#include <stb_image.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <set>
#include <vector>

namespace window_testing {

using Rgb = std::array<int, 3>;

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // RGB, top row first

    Rgb At(int x, int y) const {
        // Rows follow without padding: at width 640, pixel (2, 1) starts at byte (640 + 2) * 3 =
        // 1926.
        const std::size_t at = (std::size_t(y) * std::size_t(width) + std::size_t(x)) * 3;
        return {pixels[at], pixels[at + 1], pixels[at + 2]};
    }
    // The share of pixels in a rectangle (fractions of the picture) that pass the test.
    template <class Test>
    double Share(double left, double top, double right, double bottom, Test test) const {
        int hits = 0, count = 0;
        // The end is exclusive: 0.25 to 0.5 of 720 rows covers 180 to 359.
        for (int y = int(top * height); y < int(bottom * height); ++y) {
            for (int x = int(left * width); x < int(right * width); ++x) {
                ++count;
                if (test(At(x, y))) ++hits;
            }
        }
        // A rectangle too thin to hold a pixel gives 0 instead of dividing by zero.
        return count ? double(hits) / count : 0.0;
    }
    // The mean brightness (0..255) of a rectangle.
    double Brightness(double left, double top, double right, double bottom) const {
        double sum = 0.0;
        int count = 0;
        for (int y = int(top * height); y < int(bottom * height); ++y) {
            for (int x = int(left * width); x < int(right * width); ++x) {
                sum += Luminance(At(x, y));
                ++count;
            }
        }
        return count ? sum / count : 0.0;
    }
    std::size_t DistinctColours() const {
        std::set<int> seen;
        for (std::size_t i = 0; i + 2 < pixels.size(); i += 3)
            seen.insert(pixels[i] << 16 | pixels[i + 1] << 8 | pixels[i + 2]);
        return seen.size();
    }
    // The weights add up to 1, so a grey keeps its own value.
    static double Luminance(const Rgb& p) { return 0.3 * p[0] + 0.59 * p[1] + 0.11 * p[2]; }
};

// The tolerance is inclusive and holds for each channel separately, not for their sum.
inline bool Near(const Rgb& a, const Rgb& b, int tolerance) {
    return std::abs(a[0] - b[0]) <= tolerance && std::abs(a[1] - b[1]) <= tolerance &&
           std::abs(a[2] - b[2]) <= tolerance;
}

inline std::optional<Picture> Load(const std::filesystem::path& file) {
    int width = 0, height = 0, channels = 0;
    // The final 3 asks for RGB whatever channels the file has.
    stbi_uc* data = stbi_load(file.c_str(), &width, &height, &channels, 3);
    if (!data) return std::nullopt;
    // The pixels are copied, so the decoder's buffer can be freed before returning.
    Picture picture{width, height, std::vector<std::uint8_t>(data, data + std::size_t(width) * height * 3)};
    stbi_image_free(data);
    return picture;
}

}  // namespace window_testing
