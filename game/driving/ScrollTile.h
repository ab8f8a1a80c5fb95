#pragma once
// Moves a material's main texture steadily along one axis, for the menus' animated backgrounds. The
// offset follows the game's running time, or the menu's motion clock when it has one (the texture
// then comes to rest with the menu and moves on from where it stood), and is not wrapped: the texture
// repeats.

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"

namespace game {

class AmbientMotion;

class ScrollTile final : public engine::Behaviour {
public:
    std::shared_ptr<engine::Material> scrollMaterial;
    float speed = 3.0f;       // texture offset units per second
    bool xOryScroll = false;  // true: along the texture's horizontal axis; false: its vertical axis
    engine::Ref<AmbientMotion> motion;  // empty: the game's running time

protected:
    void OnUpdate() override;
};

}  // namespace game
