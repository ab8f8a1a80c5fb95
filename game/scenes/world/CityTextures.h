#pragma once
// The city's two procedural textures, each made once per run and shared by every material that
// shows it (a few kilobytes each, uploaded once by the desktop program):
//   Windows     one window bay of one storey, repeated over the upper storeys of every building;
//   ShopFronts  kShopFronts bands stacked bottom up, each one ground floor with its foot sunk below
//               the ground (the lowest quarter), a shop window and a sign of its own colour.
// The walls are white, so the vertex colour of each building gives its facade colour.

#include <memory>

#include "engine/render/Texture.h"

namespace game {

class CityTextures {
public:
    static constexpr int kWindowPixels = 32;     // a bay's width and a storey's height
    static constexpr int kShopFrontPixels = 32;  // a band's width and height

    static std::shared_ptr<engine::Texture> Windows();
    static std::shared_ptr<engine::Texture> ShopFronts();
};

}  // namespace game
