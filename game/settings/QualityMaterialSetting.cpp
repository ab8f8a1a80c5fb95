/*
 * Applies a quality level by changing shaders on materials that renderers share, swapping the
 * terrain's material and setting the engine's shadows. The level comes from the profile at the
 * scene's start or from a caller of SetQualityLevel, and two float properties decide which object
 * materials follow it. Things made later go through GiveQualityForms, which marks their materials
 * and finds the scene's shaders through Instance.
 */
#include "game/settings/QualityMaterialSetting.h"

#include <string>

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderScene.h"
#include "engine/render/Renderer.h"
#include "game/profile/DataManager.h"

namespace game {
namespace {

// Calls fn on every material of every active renderer, empty slots skipped.
template <class Fn>
void ForEachActiveMaterial(engine::Scene& scene, Fn fn) {
    // A material shared by three renderers is visited three times, so fn must be harmless when
    // repeated.
    for (engine::Renderer* renderer : scene.System<engine::RenderScene>().Renderers()) {
        for (const std::shared_ptr<engine::Material>& material : renderer->SharedMaterials()) {
            if (material) fn(*material);
        }
    }
}

}  // namespace

void QualityMaterialSetting::GiveQualityForms(engine::Entity& root) {
    for (engine::Renderer* renderer : root.GetComponentsInChildren<engine::Renderer>(true)) {
        for (const std::shared_ptr<engine::Material>& material : renderer->SharedMaterials()) {
            // A material without a shader is drawn with the standard one.
            if (material && (!material->GetShader() || material->GetShader()->Name() == engine::Shader::kStandard))
                GiveQualityForms(*material);
        }
    }
}

void QualityMaterialSetting::GiveQualityForms(engine::Material& material) {
    // The cheap pass tests this one for exactly 0, while the rich pass asks only whether the other
    // property exists and ignores its value.
    material.SetFloat(kHighProperty, 0.0f);
    material.SetFloat(kLowProperty, 1.0f);
    // Made after the scene applied its level: in that level's form at once.
    const QualityMaterialSetting* live = Instance.Get();
    // With no live scene behaviour, or one lacking a shader, the material is only marked, ready
    // for a later SetQualityLevel.
    if (!live || !live->low || !live->high) return;
    // A stored level outside 0 to 2, such as -1 before the first choice, leaves the shader as it
    // is.
    const int level = DataManager::GetQualityLevel();
    if (level == 0) material.SetShader(live->low);
    if (level == 1 || level == 2) material.SetShader(live->high);
}

void QualityMaterialSetting::OnCreate() {
    Instance = this;
}

void QualityMaterialSetting::OnStart() {
    SetQualityLevel(DataManager::GetQualityLevel());
}

void QualityMaterialSetting::SetQualityLevel(int index) {
    engine::QualitySettings& quality = engine::QualitySettings::Current();
    switch (index) {
        case 0:
            SimplifyMaterials();
            SetTerrainMaterial(0);
            // Low and medium overwrite the stored shadow choice, so going from high to low and
            // back does not by itself bring shadows back.
            DataManager::SetShadow(0);
            quality.SetShadows(engine::ShadowQuality::Disable);
            break;
        case 1:
            UseRichMaterials();
            DataManager::SetShadow(0);
            quality.SetShadows(engine::ShadowQuality::Disable);
            break;
        case 2:
            // The materials of medium; the shadows follow the player's shadow toggle.
            UseRichMaterials();
            if (DataManager::GetShadow() == 1) quality.SetShadows(engine::ShadowQuality::All);
            break;
        default:
            break;
    }
}

void QualityMaterialSetting::SimplifyMaterials() const {
    ForEachActiveMaterial(GetScene(), [this](engine::Material& material) {
        if (material.HasProperty(kHighProperty) && material.GetFloat(kHighProperty) == 0.0f) {
            material.SetShader(low);
        }
    });
}

void QualityMaterialSetting::UseRichMaterials() const {
    ForEachActiveMaterial(GetScene(), [this](engine::Material& material) {
        if (material.HasProperty(kLowProperty)) material.SetShader(high);
    });
    // Done after the loop: if this material also carries "_Low", the loop may just have given it
    // the object shader, and lowTerrain must win. A true result also guarantees that entry 1
    // exists and is not null.
    if (SetTerrainMaterial(1)) terrainMaterial[1]->SetShader(lowTerrain);
}

// True means that the entry exists, not that every piece took it: pieces without a renderer are
// logged and skipped.
bool QualityMaterialSetting::SetTerrainMaterial(std::size_t entry) const {
    // A misconfigured scene keeps its terrain as it is rather than drawing it with no material.
    if (entry >= terrainMaterial.size() || !terrainMaterial[entry]) {
        engine::Log::Error("QualityMaterialSetting: no terrain material " + std::to_string(entry));
        return false;
    }
    for (const engine::Ref<engine::Entity>& piece : terrain) {
        engine::Renderer* renderer = piece ? piece->GetComponent<engine::Renderer>() : nullptr;
        if (!renderer) {
            engine::Log::Error("QualityMaterialSetting: a terrain piece has no renderer");
            continue;
        }
        renderer->SetSharedMaterial(terrainMaterial[entry]);
    }
    return true;
}

}  // namespace game
