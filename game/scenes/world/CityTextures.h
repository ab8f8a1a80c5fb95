#pragma once
// The city's procedural textures, each made once per run and shared by every material that shows
// it (a few kilobytes each, uploaded once by the desktop program):
//   Windows     one window bay of one storey, repeated over the upper storeys of every building;
//   Facade      the upper storeys' other looks, one bay of one storey each like Windows: a block
//               takes one of them when its scene starts (Sash is Windows itself);
//   ShopFronts  kShopFronts bands stacked bottom up, each one ground floor with its foot sunk below
//               the ground (the lowest quarter), a shop window and a sign of its own colour.
// The walls are white, so the vertex colour of each building gives its facade colour.

#include <memory>

#include "engine/render/Texture.h"

namespace game {

// Sash: framed sash windows. Ribbon: an office's band of glass from bay to bay. Shutters: a tall
// window between wooden shutters. Arches: round-headed windows in a stone surround. Balconies: glass
// doors onto a railed balcony.
enum class FacadeStyle { Sash, Ribbon, Shutters, Arches, Balconies };

class CityTextures {
public:
    static constexpr int kFacadeStyles = 5;
    static constexpr int kWindowPixels = 32;     // a bay's width and a storey's height
    static constexpr int kShopFrontPixels = 32;  // a band's width and height

    static std::shared_ptr<engine::Texture> Windows();
    static std::shared_ptr<engine::Texture> Facade(FacadeStyle style);
    static std::shared_ptr<engine::Texture> ShopFronts();
};

}  // namespace game
