#pragma once
// Colour helpers. Colours are four floats 0..1; image files and colour pickers give bytes 0..255.

#include "engine/math/MathTypes.h"

#include <cstdint>

namespace engine {

inline constexpr Color kColorWhite{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color kColorBlack{0.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color kColorGreen{0.0f, 1.0f, 0.0f, 1.0f};  // pure green
inline constexpr Color kColorClear{0.0f, 0.0f, 0.0f, 0.0f};  // transparent black

// 255 maps to exactly 1 and 0 to exactly 0; the alpha byte defaults to opaque.
inline constexpr Color ColorFromBytes(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a = 255) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
}

}  // namespace engine
