#pragma once
// A rectangle of a texture drawn as a flat picture, with the point it is placed by.

#include <memory>

#include "engine/math/MathTypes.h"
#include "engine/render/Texture.h"

namespace engine {

struct Sprite {
    std::shared_ptr<Texture> texture;
    Vector2 rectPosition{0.0f, 0.0f};  // pixels from the texture's bottom-left corner
    Vector2 rectSize{0.0f, 0.0f};      // pixels
    Vector2 pivot{0.5f, 0.5f};         // 0..1 across the rectangle

    // The whole texture, pivot in the centre.
    static Sprite Whole(std::shared_ptr<Texture> texture) {
        Sprite sprite;
        if (texture) sprite.rectSize = {float(texture->Width()), float(texture->Height())};
        sprite.texture = std::move(texture);
        return sprite;
    }
};

}  // namespace engine
