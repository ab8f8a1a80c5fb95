// The mission menu and the garage left alone: their ambient motion (the scrolling ground, the
// turntable) eases to rest, after which the picture the window would draw is the same frame after
// frame, so the window draws nothing; input sets them moving again from where they stood. The garage's
// car also holds still while the player drags the camera round it.

#include <cmath>

#include <gtest/gtest.h>

#include "app/desktop/FrameSignature.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderScene.h"
#include "engine/render/RenderSettings.h"
#include "game/presentation/AmbientMotion.h"
#include "game/scenes/BuildList.h"
#include "game/services/AdManager.h"
#include "packages/ads/Sdk.h"
#include "tests/scenario/garage/GarageScenarioContext.h"

namespace {

using game::BuildIndex;
using safar::testing::GarageScenarioContext;

class MenuRestScenario : public ::testing::TestWithParam<safar::testing::ScenarioClock> {
protected:
    ~MenuRestScenario() override { engine::Input::Current().Reset(); }

    // What the window would compare before drawing a frame: the scene's part of its fingerprint.
    std::uint64_t Signature() {
        return game::SceneSignature(ctx.Scene().FindSystem<engine::RenderScene>(),
                                    engine::RenderSettings::Current(), engine::QualitySettings::Current(),
                                    {1280.0f, 720.0f});
    }
    // True when the next frames would all show the picture of this one.
    bool StaysStill(int frames) {
        const std::uint64_t shown = Signature();
        for (int frame = 0; frame < frames; ++frame) {
            ctx.Frames(1);
            if (Signature() != shown) return false;
        }
        return true;
    }
    game::AmbientMotion& Motion() { return *ctx.Scene().FindObjectOfType<game::AmbientMotion>(); }
    void LeaveAlone() {
        game::AmbientMotion& motion = Motion();
        ctx.Seconds(double(motion.restAfterSeconds + motion.easeToRestSeconds) + 0.5);
    }
    void OpenMissionMenu() { ASSERT_TRUE(ctx.OpenMissionMenu()); }
    float GroundOffset() {
        const auto& materials = ctx.Named("Background")->GetComponent<engine::MeshRenderer>()->SharedMaterials();
        return materials.front()->GetMainTextureOffset().x;
    }
    // The yaw of the car on show, degrees.
    float CarYaw() {
        const engine::Vector3 forward = ctx.Catalogue().cars[0]->GetTransform().Forward();
        return glm::degrees(std::atan2(forward.x, forward.z));
    }

    GarageScenarioContext ctx{GetParam()};
};

TEST_P(MenuRestScenario, TheMissionMenusGroundRestsWhenLeftAloneAndMovesOnFromWhereItStood) {
    OpenMissionMenu();
    EXPECT_FALSE(StaysStill(2)) << "the ground scrolls while the player chooses";

    LeaveAlone();
    EXPECT_TRUE(StaysStill(120)) << "nothing for the window to draw";
    const float rested = GroundOffset();

    engine::Input::Current().MovePointer({640.0f, 100.0f}, {6.0f, 0.0f});
    ctx.Frames(1);
    const float step = std::abs(GroundOffset() - rested);
    EXPECT_GT(step, 0.0f);
    EXPECT_LT(step, 0.01f) << "it eases in from where it stood; a whole frame at full speed is more";
    EXPECT_FALSE(StaysStill(2));
    ctx.Seconds(1.0);
    EXPECT_FALSE(StaysStill(2)) << "still scrolling a second after the pointer stopped";
}

TEST_P(MenuRestScenario, TheGaragesTurntableRestsWhenLeftAloneAndWhileTheCameraIsDragged) {
    ctx.OpenGarage();
    const float turning = CarYaw();
    ctx.Seconds(1.0);
    EXPECT_GT(std::abs(CarYaw() - turning), 5.0f) << "the car on show turns";

    LeaveAlone();
    const float rested = CarYaw();
    EXPECT_TRUE(StaysStill(120)) << "nothing for the window to draw";
    EXPECT_EQ(CarYaw(), rested);

    // A key wakes the turntable; a drag round the car then holds it still while the view turns.
    engine::Input& input = engine::Input::Current();
    input.PressKey(engine::KeyCode::Space);
    input.ReleaseKey(engine::KeyCode::Space);
    ctx.Seconds(1.0);
    EXPECT_GT(std::abs(CarYaw() - rested), 5.0f) << "turning again";
    engine::Vector2 at{640.0f, 300.0f};
    input.MovePointer(at);
    input.PressPointerButton(0);
    float heldYaw = 0.0f;
    for (int frame = 0; frame < 90; ++frame) {
        at.x += 4.0f;
        input.MovePointer(at);
        ctx.Frames(1);
        if (frame == 60) heldYaw = CarYaw();
    }
    EXPECT_EQ(CarYaw(), heldYaw) << "the car holds still under the dragged camera";
    input.ReleasePointerButton(0);
    ctx.Seconds(1.0);
    EXPECT_GT(std::abs(CarYaw() - heldYaw), 3.0f) << "and turns on once the drag ends";
}

INSTANTIATE_TEST_SUITE_P(Clocks, MenuRestScenario, safar::testing::BothClocks(), safar::testing::ClockName);

}  // namespace
