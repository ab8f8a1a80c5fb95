#pragma once
// A picture shown by an Image: the name of an image in the game's content, which the desktop program
// loads and draws. An empty name is no picture (the image draws its colour alone).

#include <string>
#include <utility>

namespace engine {

struct Sprite {
    std::string name;

    Sprite() = default;
    explicit Sprite(std::string pictureName) : name(std::move(pictureName)) {}

    bool Empty() const { return name.empty(); }
    friend bool operator==(const Sprite&, const Sprite&) = default;
};

}  // namespace engine
