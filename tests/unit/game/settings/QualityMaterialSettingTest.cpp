// The quality levels of a driving scene: which materials change shader, the terrain's material and
// the shadows.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/Shader.h"
#include "game/profile/DataManager.h"
#include "game/settings/QualityMaterialSetting.h"
#include "tests/support/GameTestContext.h"

namespace {

using engine::Material;
using engine::QualitySettings;
using engine::Shader;
using engine::ShadowQuality;
using game::DataManager;
using game::QualityMaterialSetting;

// A scene of materials with and without the two properties, two terrain pieces, and the behaviour.
class QualityMaterialSettingTest : public ::testing::Test {
protected:
    // Sets up a scene of shared materials, asks for a quality level and reads back the shaders,
    // the terrain's material, the stored shadow and the global shadow mode. Level 0 gives the low
    // shader to materials whose _High is 0; levels 1 and 2 give the high shader to those whose
    // _Low is 1. The fixture shares its materials with the renderers, so a shader swapped in the
    // scene is visible here. Members are initialised in order of declaration: the shaders must
    // stay above the materials that use them.
    std::shared_ptr<Shader> original = std::make_shared<Shader>("Scene/Original");
    std::shared_ptr<Shader> lowShader = std::make_shared<Shader>("Objects/Low");
    std::shared_ptr<Shader> highShader = std::make_shared<Shader>("Objects/High");
    std::shared_ptr<Shader> terrainShader = std::make_shared<Shader>("Terrain/Low");
    std::shared_ptr<Shader> terrainOriginal = std::make_shared<Shader>("Terrain/Original");

    // The one material on an active object that level 0 should change.
    std::shared_ptr<Material> simplifiable = WithFloat("simplifiable", "_High", 0.0f);
    // Has the property too, but with the value 1: it shows that the value counts and not just its
    // presence.
    std::shared_ptr<Material> keptRich = WithFloat("keptRich", "_High", 1.0f);
    std::shared_ptr<Material> enrichable = WithFloat("enrichable", "_Low", 1.0f);
    // Carries neither property, so its shader should survive every level. The terrain pieces wear
    // it as well until a level replaces it.
    std::shared_ptr<Material> plain = std::make_shared<Material>(original, "plain");
    std::shared_ptr<Material> hidden = WithFloat("hidden", "_High", 0.0f);  // on an inactive object
    // The index matters: level 0 puts slot 0 on the terrain, levels 1 and 2 put slot 1.
    std::vector<std::shared_ptr<Material>> terrainMaterials{
        std::make_shared<Material>(terrainOriginal, "terrainLow"),
        std::make_shared<Material>(terrainOriginal, "terrainMedium")};

    // Called from the member initialisers above, which works because original is declared before
    // them.
    std::shared_ptr<Material> WithFloat(std::string name, std::string property, float value) {
        auto material = std::make_shared<Material>(original, std::move(name));
        material->SetFloat(property, value);
        return material;
    }
    engine::MeshRenderer& Object(std::string name, std::vector<std::shared_ptr<Material>> materials) {
        auto& renderer = ctx.Make(std::move(name)).AddComponent<engine::MeshRenderer>();
        renderer.SetSharedMaterials(std::move(materials));
        return renderer;
    }

    // The behaviour's fields are filled after AddComponent, so its creation sees them empty. Tests
    // then either call SetQualityLevel directly or run a frame to have the stored level applied.
    QualityMaterialSetting& BuildScene() {
        // An empty slot beside a real one: skipped, not a crash.
        Object("Building", {nullptr, simplifiable, keptRich});
        Object("Car", {enrichable, plain});
        // Switched off after its material is in place, so being inactive is all that sets it apart
        // from simplifiable.
        Object("Hidden", {hidden}).GetEntity().SetActive(false);
        auto& setting = ctx.Make("Quality").AddComponent<QualityMaterialSetting>();
        setting.low = lowShader;
        setting.high = highShader;
        setting.lowTerrain = terrainShader;
        setting.terrainMaterial = terrainMaterials;
        for (int i = 0; i < 2; ++i) {
            // The names Terrain0 and Terrain1 are what Terrain(i) searches for; the two must
            // change together.
            setting.terrain.emplace_back(&Object("Terrain" + std::to_string(i), {plain}).GetEntity());
        }
        return setting;
    }
    // Reads the scene afresh by name and dereferences the result, so BuildScene has to come first.
    engine::Renderer& Terrain(int i) {
        return *ctx.Scene().Find("Terrain" + std::to_string(i))->GetComponent<engine::Renderer>();
    }

    safar::testing::GameTestContext ctx;
};

TEST_F(QualityMaterialSettingTest, LowSimplifiesOnlyActiveMaterialsWhoseHighIsZero) {
    // Shadows start on, both stored and in the global settings, so finding them off at the end is
    // a real change.
    DataManager::SetShadow(1);
    QualityMaterialSetting& setting = BuildScene();
    QualitySettings::Current().SetShadows(ShadowQuality::All);

    setting.SetQualityLevel(0);

    EXPECT_EQ(simplifiable->GetShader(), lowShader);
    EXPECT_EQ(keptRich->GetShader(), original);
    EXPECT_EQ(enrichable->GetShader(), original);
    EXPECT_EQ(plain->GetShader(), original);
    EXPECT_EQ(hidden->GetShader(), original);
    for (int i = 0; i < 2; ++i) EXPECT_EQ(Terrain(i).GetSharedMaterial(), terrainMaterials[0]);
    // At the low level the terrain changes material but that material keeps its own shader; only
    // medium swaps it.
    EXPECT_EQ(terrainMaterials[0]->GetShader(), terrainOriginal);
    EXPECT_EQ(DataManager::GetShadow(), 0);
    EXPECT_EQ(QualitySettings::Current().Shadows(), ShadowQuality::Disable);
}

TEST_F(QualityMaterialSettingTest, MediumEnrichesAndGivesTheTerrainItsShaderWithoutShadows) {
    DataManager::SetShadow(1);
    QualityMaterialSetting& setting = BuildScene();
    QualitySettings::Current().SetShadows(ShadowQuality::All);

    setting.SetQualityLevel(1);

    EXPECT_EQ(enrichable->GetShader(), highShader);
    EXPECT_EQ(simplifiable->GetShader(), original);
    EXPECT_EQ(plain->GetShader(), original);
    for (int i = 0; i < 2; ++i) EXPECT_EQ(Terrain(i).GetSharedMaterial(), terrainMaterials[1]);
    // The shader is set on the shared material itself, so both terrain pieces get it at once.
    EXPECT_EQ(terrainMaterials[1]->GetShader(), terrainShader);
    EXPECT_EQ(DataManager::GetShadow(), 0);
    EXPECT_EQ(QualitySettings::Current().Shadows(), ShadowQuality::Disable);
}

TEST_F(QualityMaterialSettingTest, HighFollowsTheStoredShadow) {
    QualityMaterialSetting& setting = BuildScene();
    DataManager::SetShadow(0);
    setting.SetQualityLevel(2);
    EXPECT_EQ(enrichable->GetShader(), highShader);
    EXPECT_EQ(Terrain(0).GetSharedMaterial(), terrainMaterials[1]);
    EXPECT_EQ(QualitySettings::Current().Shadows(), ShadowQuality::Disable);
    // High reads the stored shadow and leaves it as it was, while low and medium overwrite it with
    // 0.
    EXPECT_EQ(DataManager::GetShadow(), 0);

    DataManager::SetShadow(1);
    // The same level is applied again: only the stored shadow differs, and that alone brings the
    // shadows back.
    setting.SetQualityLevel(2);
    EXPECT_EQ(QualitySettings::Current().Shadows(), ShadowQuality::All);

    // Back to medium: shadows off and stored off, so that high starts without them again.
    setting.SetQualityLevel(1);
    EXPECT_EQ(DataManager::GetShadow(), 0);
    EXPECT_EQ(QualitySettings::Current().Shadows(), ShadowQuality::Disable);
}

TEST_F(QualityMaterialSettingTest, OtherLevelsChangeNothing) {
    QualityMaterialSetting& setting = BuildScene();
    DataManager::SetShadow(1);
    QualitySettings::Current().SetShadows(ShadowQuality::All);
    // The values just outside the valid range 0 to 2. The level is streamed into each check so
    // that a failure tells which one caused it.
    for (int level : {-1, 3}) {
        setting.SetQualityLevel(level);
        EXPECT_EQ(simplifiable->GetShader(), original) << level;
        EXPECT_EQ(enrichable->GetShader(), original) << level;
        // Still the material the terrain was built with: neither slot of terrainMaterial was put
        // on it.
        EXPECT_EQ(Terrain(0).GetSharedMaterial(), plain) << level;
        EXPECT_EQ(DataManager::GetShadow(), 1) << level;
        EXPECT_EQ(QualitySettings::Current().Shadows(), ShadowQuality::All) << level;
    }
}

TEST_F(QualityMaterialSettingTest, RegistersAtCreationAndAppliesTheStoredLevelOnItsFirstFrame) {
    // Stored before the scene exists, because the behaviour picks it up on its first frame.
    DataManager::SetQualityLevel(0);
    QualityMaterialSetting& first = BuildScene();
    EXPECT_EQ(QualityMaterialSetting::Instance.Get(), &first);
    EXPECT_EQ(simplifiable->GetShader(), original);  // nothing before its first frame
    ctx.Frames(1);
    EXPECT_EQ(simplifiable->GetShader(), lowShader);

    // The behaviour made last is the instance, whatever the first one was.
    auto& second = ctx.Make("Second").AddComponent<QualityMaterialSetting>();
    EXPECT_EQ(QualityMaterialSetting::Instance.Get(), &second);
    // Destroying the last one made leaves the instance empty: it does not fall back to the first,
    // which is still in the scene. The frame that follows lets the destruction take effect before
    // the check.
    ctx.Scene().Destroy(second.GetEntity());
    ctx.Frames(1);
    EXPECT_FALSE(QualityMaterialSetting::Instance);
}

TEST_F(QualityMaterialSettingTest, AMissingTerrainMaterialLeavesTheTerrainAndLogs) {
    QualityMaterialSetting& setting = BuildScene();
    // Leaves only slot 0, while level 1 asks for slot 1. The terrain then keeps its material, and
    // the log names the missing index.
    setting.terrainMaterial.resize(1);
    setting.SetQualityLevel(1);
    EXPECT_EQ(Terrain(0).GetSharedMaterial(), plain);
    EXPECT_EQ(enrichable->GetShader(), highShader);  // the objects still change
    EXPECT_TRUE(engine::Log::Contains("QualityMaterialSetting: no terrain material 1"));
}

}  // namespace
