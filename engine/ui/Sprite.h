#pragma once
// A picture shown by an Image: the name of an image in the game's content, which the desktop program
// loads and draws, or a picture made in code (a texture with its pixels, named after the texture). No
// name and no texture is no picture (the image draws its colour alone).

#include <memory>
#include <string>
#include <utility>

#include "engine/render/Texture.h"

namespace engine {

struct Sprite {
    std::string name;
    std::shared_ptr<Texture> texture;  // a picture made in code; its name is the texture's

    Sprite() = default;
    explicit Sprite(std::string pictureName) : name(std::move(pictureName)) {}
    explicit Sprite(std::shared_ptr<Texture> pixels)
        : name(pixels ? pixels->Name() : std::string()), texture(std::move(pixels)) {}

    bool Empty() const { return name.empty() && !texture; }
    bool IsMadeInCode() const { return texture != nullptr; }
    friend bool operator==(const Sprite&, const Sprite&) = default;
};

}  // namespace engine
