#pragma once
// Moves a material's main texture steadily along one axis, for the menus' animated backgrounds. The
// offset follows the game's running time and is not wrapped: the texture repeats.

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/render/Material.h"

namespace game {

class ScrollTile final : public engine::Behaviour {
public:
    std::shared_ptr<engine::Material> scrollMaterial;
    float speed = 3.0f;       // texture offset units per second
    bool xOryScroll = false;  // true: along the texture's horizontal axis; false: its vertical axis

protected:
    void OnUpdate() override;
};

}  // namespace game
