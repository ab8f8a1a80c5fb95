// The quality levels on a real drive: at low every lit material of the map, the player's car and the
// traffic is drawn flat; choosing medium or high in the drive's settings panel lights them again.

#include <string>

#include <gtest/gtest.h>

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderScene.h"
#include "engine/render/Shader.h"
#include "game/profile/DataManager.h"
#include "game/scenes/BuildList.h"
#include "packages/traffic/TrafficCar.h"
#include "tests/scenario/driving/DrivingScenarioContext.h"

namespace {

using game::BuildIndex;
using game::DataManager;
using safar::testing::DrivingScenarioContext;

class QualityScenario : public ::testing::TestWithParam<safar::testing::ScenarioClock> {
protected:
    // How many materials of the drawn scene (the sky and UI aside) use each shader.
    int CountDrawnWith(std::string_view shader) {
        int count = 0;
        for (engine::Renderer* renderer : ctx.Scene().System<engine::RenderScene>().Renderers()) {
            for (const auto& material : renderer->SharedMaterials()) {
                if (material && material->GetShader() && material->GetShader()->Name() == shader) ++count;
            }
        }
        return count;
    }
    std::string ShaderOf(const engine::Entity& entity) {
        const auto* renderer = entity.GetComponentInChildren<engine::MeshRenderer>();
        return renderer && renderer->GetSharedMaterial() && renderer->GetSharedMaterial()->GetShader()
                   ? renderer->GetSharedMaterial()->GetShader()->Name()
                   : "";
    }

    DrivingScenarioContext ctx{GetParam()};
};

TEST_P(QualityScenario, LowDrawsTheWorldFlatAndTheSettingsLightItAgain) {
    DataManager::SetQualityLevel(0);
    ctx.StartFreeRide(BuildIndex::kFreeRidePlains);
    ctx.Seconds(3.0);  // traffic comes after the level was applied
    const std::string flat(engine::Shader::kUnlitColor), lit(engine::Shader::kStandard);
    EXPECT_EQ(CountDrawnWith(lit), 0) << "nothing of the world is lit at low";
    EXPECT_GT(CountDrawnWith(flat), 20);
    EXPECT_EQ(ShaderOf(ctx.Car()->GetEntity()), flat);
    auto traffic = ctx.Scene().FindObjectsOfType<traffic::TrafficCar>();
    ASSERT_FALSE(traffic.empty());
    for (const traffic::TrafficCar* car : traffic) EXPECT_EQ(ShaderOf(car->GetEntity()), flat);

    for (const char* level : {"MediumQuality", "HighQuality"}) {
        SCOPED_TRACE(level);
        ctx.Press("SettingsButton");
        ctx.Press(level);
        ctx.Press("CloseSettingButton");
        ctx.Frames(1);
        EXPECT_GT(CountDrawnWith(lit), 20);
        EXPECT_EQ(ShaderOf(ctx.Car()->GetEntity()), lit);
        ctx.Press("SettingsButton");
        ctx.Press("LowQuality");
        ctx.Press("CloseSettingButton");
        ctx.Frames(1);
        EXPECT_EQ(CountDrawnWith(lit), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Clocks, QualityScenario, safar::testing::BothClocks(), safar::testing::ClockName);

}  // namespace
