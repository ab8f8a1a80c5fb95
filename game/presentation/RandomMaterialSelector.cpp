/*
 * Draws a random material on each enable and gives it to the renderer on the same object. All
 * instances share one generator, so a single seed fixes the sequence of draws across them.
 */
#include "game/presentation/RandomMaterialSelector.h"

#include "engine/core/Entity.h"
#include "engine/render/Renderer.h"

namespace game {

void RandomMaterialSelector::OnEnable() {
    if (materials.size() < 2) return;
    // Both bounds are inclusive: four materials give index 1, 2 or 3. The size check above keeps
    // the upper bound from falling below the lower.
    std::uniform_int_distribution<std::size_t> draw(1, materials.size() - 1);
    const std::size_t index = draw(ChoiceRandom());
    if (engine::Renderer* renderer = GetComponent<engine::Renderer>())
        renderer->SetSharedMaterial(materials[index]);
}

void RandomMaterialSelector::SeedChoice(std::uint32_t seed) {
    ChoiceRandom().seed(seed);
}

std::mt19937& RandomMaterialSelector::ChoiceRandom() {
    static std::mt19937 random{std::random_device{}()};
    return random;
}

}  // namespace game
