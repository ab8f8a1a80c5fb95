#pragma once
// A picture for materials: a size and a name, and either its own RGBA pixels (procedural textures),
// a file the desktop program loads it from, or neither (video and camera targets fill it on the GPU).

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/MathTypes.h"

namespace engine {

enum class TextureWrap { Repeat, Clamp };
enum class TextureFilter { Point, Bilinear, Trilinear };

class Texture {
public:
    Texture(std::string name, int width, int height);
    virtual ~Texture() = default;

    const std::string& Name() const { return name; }
    int Width() const { return width; }    // pixels
    int Height() const { return height; }  // pixels
    TextureWrap Wrap() const { return wrap; }
    void SetWrap(TextureWrap value) { wrap = value; }
    TextureFilter Filter() const { return filter; }
    void SetFilter(TextureFilter value) { filter = value; }

    // An image file (PNG, JPEG) relative to the content folder; empty when the pixels are given here.
    const std::string& Path() const { return path; }
    void SetPath(std::string value) { path = std::move(value); }

    // Pixels bottom row first, four bytes each; empty until the first SetPixel or SetPixels.
    const std::vector<std::uint8_t>& Pixels() const { return pixels; }
    // Returns false (and keeps the old pixels) when the size is not width x height x 4.
    bool SetPixels(std::vector<std::uint8_t> rgba);
    // Coordinates outside the texture are ignored on write and read as clear.
    void SetPixel(int x, int y, const Color& color);
    Color GetPixel(int x, int y) const;
    // Counts every change of the pixels, so the desktop program knows when to upload again.
    std::uint32_t Revision() const { return revision; }
    // Grows with every change to any texture's pixels.
    static std::uint64_t ChangeCount() { return changes; }

private:
    std::string name;
    int width;
    int height;
    TextureWrap wrap = TextureWrap::Repeat;
    TextureFilter filter = TextureFilter::Bilinear;
    std::string path;
    std::vector<std::uint8_t> pixels;
    std::uint32_t revision = 0;
    static inline std::uint64_t changes = 0;
};

}  // namespace engine
