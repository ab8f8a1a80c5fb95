#pragma once
// The values a material property can hold, and a shader's declaration of one. A property's kind is
// fixed by the first value it gets (or by its shader's declaration).

#include <memory>
#include <string>
#include <variant>

#include "engine/math/MathTypes.h"

namespace engine {

class Texture;

// A texture property with its placement: uv' = uv * scale + offset. Offsets are not wrapped; a
// repeating texture scrolls for ever.
struct TextureSlot {
    std::shared_ptr<Texture> texture;
    Vector2 offset{0.0f, 0.0f};
    Vector2 scale{1.0f, 1.0f};
    friend bool operator==(const TextureSlot&, const TextureSlot&) = default;
};

using MaterialValue = std::variant<float, Color, Vector4, TextureSlot>;

struct ShaderProperty {
    std::string name;
    MaterialValue defaultValue;
};

}  // namespace engine
