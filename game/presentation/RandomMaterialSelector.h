#pragma once
// Gives an effect a random look each time it is switched on: one of its materials from the second to
// the last, never the first (the first is the look it was modelled with).
//
// The game has no particle system: the effect is drawn by the renderer on the same object (a
// MeshRenderer, or any other Renderer), and that renderer's first material slot is the one changed.
// A scene builder fills materials while the scene is under construction (Scene::BeginConstruction),
// so that an effect that starts switched on already gets its look.

#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/render/Material.h"

namespace game {

class RandomMaterialSelector final : public engine::Behaviour {
public:
    std::vector<std::shared_ptr<engine::Material>> materials;

    // Makes the draws repeatable (tests).
    static void SeedChoice(std::uint32_t seed);

protected:
    // With fewer than two materials there is nothing to choose from but the first, which is never
    // chosen: the renderer keeps the material it has.
    void OnEnable() override;

private:
    static std::mt19937& ChoiceRandom();
};

}  // namespace game
