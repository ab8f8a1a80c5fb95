/*
 * Checks that switching an entity on makes RandomMaterialSelector give its renderer a random entry
 * of its list, with entry 0 left out. Effect builds a switched-off entity and keeps its renderer
 * and modelled material in the fixture; SwitchOn then makes the activation that triggers the
 * choice.
 */
#include "game/presentation/RandomMaterialSelector.h"

#include <memory>
#include <set>

#include <gtest/gtest.h>

#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "tests/support/SceneTestContext.h"

namespace {

using game::RandomMaterialSelector;

class RandomMaterialSelectorTest : public ::testing::Test, public safar::testing::SceneTestContext {
protected:
    std::shared_ptr<engine::Material> Material(const char* name) {
        return std::make_shared<engine::Material>(engine::Shader::Find(engine::Shader::kStandard), name);
    }
    // An effect drawn with the modelled material, switched off until the test turns it on.
    RandomMaterialSelector& Effect(std::size_t materialCount) {
        engine::Entity& effect = Make("Sparks");
        modelled = Material("Modelled");
        renderer = &effect.AddComponent<engine::MeshRenderer>(nullptr, modelled);
        // Switched off before the selector is added, so that no choice is made while its list is
        // still empty.
        effect.SetActive(false);
        auto& selector = effect.AddComponent<RandomMaterialSelector>();
        for (std::size_t i = 0; i < materialCount; ++i) selector.materials.push_back(Material("Look"));
        return selector;
    }
    void SwitchOn(RandomMaterialSelector& selector) {
        // Off first, so that each call is a real change from off to on, even when the call before
        // left the entity on.
        selector.GetEntity().SetActive(false);
        selector.GetEntity().SetActive(true);
    }

    std::shared_ptr<engine::Material> modelled;
    engine::MeshRenderer* renderer = nullptr;
};

TEST_F(RandomMaterialSelectorTest, EachSwitchOnPicksOneOfTheLaterMaterialsNeverTheFirst) {
    // The fixed seed makes the draws repeatable. With two candidates, 200 draws leave practically
    // no chance of missing one.
    RandomMaterialSelector::SeedChoice(7);
    RandomMaterialSelector& selector = Effect(3);
    std::set<engine::Material*> chosen;
    for (int i = 0; i < 200; ++i) {
        SwitchOn(selector);
        chosen.insert(renderer->GetSharedMaterial().get());
    }
    EXPECT_EQ(chosen,
              (std::set<engine::Material*>{selector.materials[1].get(), selector.materials[2].get()}));
}

TEST_F(RandomMaterialSelectorTest, WithFewerThanTwoMaterialsTheModelledOneStays) {
    // Effect replaces renderer and modelled in each pass, so the check looks at that pass's own
    // entity.
    for (std::size_t count : {0u, 1u}) {
        RandomMaterialSelector& selector = Effect(count);
        SwitchOn(selector);
        EXPECT_EQ(renderer->GetSharedMaterial(), modelled) << count << " materials";
    }
}

}  // namespace
