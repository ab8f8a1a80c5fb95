#pragma once
// The graphics quality of a driving scene. At the scene's start, and whenever the settings panel
// chooses a level, it switches the scene's materials between the cheap and the rich object shader,
// gives the terrain the material of the level and sets the shadows.
//
// A material that may be simplified carries the float "_High" at 0; one that can be enriched carries
// "_Low". Shaders change on the shared materials, so every object using one changes with it, in later
// scenes too. Materials without either property are never touched.

#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Entity.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"

namespace game {

class QualityMaterialSetting final : public engine::Behaviour {
public:
    static constexpr std::string_view kHighProperty = "_High";
    static constexpr std::string_view kLowProperty = "_Low";

    // The behaviour of the driving scene made last; empty once it is gone.
    static inline engine::Ref<QualityMaterialSetting> Instance;

    std::shared_ptr<engine::Shader> low;               // cheap shader for objects
    std::shared_ptr<engine::Shader> high;              // rich shader for objects
    std::shared_ptr<engine::Shader> lowTerrain;        // the terrain's shader at medium and high
    std::shared_ptr<engine::Shader> highterrain;       // kept with the scene; no level uses it
    std::vector<engine::Ref<engine::Entity>> terrain;  // the terrain pieces, each with a renderer
    // Entry 0 the terrain of low quality, entry 1 of medium and high.
    std::vector<std::shared_ptr<engine::Material>> terrainMaterial;

    // 0 low, 1 medium, 2 high; any other level changes nothing.
    void SetQualityLevel(int index);

    // Gives every lit material of the entity's renderers, its children's included, both forms: "_High"
    // at 0 (drawn flat at low quality) and "_Low" (lit again at medium and high). Things made after
    // the scene's level was applied (the player's car, traffic cars) come in the form of the stored
    // level at once.
    static void GiveQualityForms(engine::Entity& root);
    static void GiveQualityForms(engine::Material& material);

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    // Materials with "_High" at exactly 0 get the cheap shader.
    void SimplifyMaterials() const;
    // Materials with "_Low" get the rich shader, and the terrain its medium and high material.
    void UseRichMaterials() const;
    // Every terrain piece gets the material of that entry; false when the scene lacks it.
    bool SetTerrainMaterial(std::size_t entry) const;
};

}  // namespace game
