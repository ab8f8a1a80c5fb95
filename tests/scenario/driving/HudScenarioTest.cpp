// The driving HUD of a real driving scene, reached from the main menu: its buttons reach the
// operations they stand for; a free ride on each map, without the career's objects, and home from it.

#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/driving/MinimapCamera.h"
#include "game/driving/GameSceneUI.h"
#include "game/driving/HudGauges.h"
#include "game/driving/MinimapLineRenederer.h"
#include "game/driving/MissionActivator.h"
#include "game/driving/MissionManager.h"
#include "game/driving/MissionStartManager.h"
#include "game/flow/Map2Loader.h"
#include "game/profile/DataManager.h"
#include "game/profile/StaticVar.h"
#include "game/scenes/BuildList.h"
#include "game/scenes/DrivingHud.h"
#include "tests/scenario/driving/DrivingScenarioContext.h"

namespace {

using game::BuildIndex;
using game::StaticVar;
using safar::testing::DrivingScenarioContext;

class HudScenario : public ::testing::TestWithParam<safar::testing::ScenarioClock> {
protected:
    DrivingScenarioContext ctx{GetParam()};
};

TEST_P(HudScenario, SettingsButtonPausesTheGameUntilThePanelIsClosed) {
    ctx.StartFreeRide(BuildIndex::kFreeRidePlains);
    ctx.Press("SettingsButton");
    EXPECT_TRUE(ctx.IsShown("SettingPanel"));
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    ctx.Press("CloseSettingButton");
    EXPECT_FALSE(ctx.IsShown("SettingPanel"));
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
}

// PAUSE stops the game (the drive's clock, its physics and its routines) until the pause menu is
// left, whichever of its buttons leaves it.
TEST_P(HudScenario, PauseStopsTheGameUntilThePauseMenuIsLeftByAnyOfItsButtons) {
    struct Case {
        const char* button;
        int scene;  // the scene it leads to
    };
    for (const Case& c : {Case{"ResumeButton", BuildIndex::kFreeRidePlains},
                          Case{"PauseRestartButton", BuildIndex::kFreeRidePlains},
                          Case{"PauseHomeButton", BuildIndex::kMainMenu}}) {
        SCOPED_TRACE(c.button);
        ctx.StartFreeRide(BuildIndex::kFreeRidePlains);
        ctx.Click("PauseButton");
        ASSERT_TRUE(ctx.IsShown("PauseMenu"));
        EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
        const float before = engine::Time::Elapsed();
        const engine::Vector3 at = ctx.CarPosition();
        ctx.Frames(30);
        EXPECT_EQ(engine::Time::Elapsed(), before);
        EXPECT_EQ(ctx.CarPosition(), at);
        ctx.Click(c.button);
        ASSERT_TRUE(ctx.WaitForScene(c.scene));
        EXPECT_FALSE(ctx.IsShown("PauseMenu"));
        EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    }
}

// The settings panel stops the clock; a way out of the drive taken while it is open (the top bar's
// HOME stays reachable beside the panel on a wide window) must not leave the next scene frozen.
TEST_P(HudScenario, LeavingTheDriveWithTheSettingsOpenLeavesTheClockRunning) {
    struct Case {
        const char* opened;  // a panel opened before the settings, or null
        const char* button;
        int scene;
    };
    for (const Case& c : {Case{nullptr, "HomeButton", BuildIndex::kMainMenu},
                          Case{"PauseButton", "PauseRestartButton", BuildIndex::kFreeRidePlains}}) {
        SCOPED_TRACE(c.button);
        ctx.StartFreeRide(BuildIndex::kFreeRidePlains);
        if (c.opened) ctx.Press(c.opened);
        ctx.Press("SettingsButton");
        ASSERT_EQ(engine::Time::TimeScale(), 0.0f);
        ctx.Press(c.button);
        ASSERT_TRUE(ctx.WaitForScene(c.scene));

        EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
        const float before = engine::Time::Elapsed();
        ctx.Frames(2);
        EXPECT_GT(engine::Time::Elapsed(), before);
    }
}

TEST_P(HudScenario, TheVideoButtonsChooseTheirReward) {
    struct Case {
        const char* panel;  // shown first, as the game shows it
        const char* button;
        bool doubleReward, fuelReward;
    };
    ctx.StartFreeRide(BuildIndex::kFreeRidePlains);
    game::GameSceneUI& hud = *game::GameSceneUI::Instance;
    for (const Case& c : {Case{"WinPanel", "DoubleRewardButton", true, false},
                          Case{"RefuelMenu", "RefuelWatchAdButton", false, true}}) {
        SCOPED_TRACE(c.button);
        if (std::string_view(c.panel) == "WinPanel")
            hud.EnableWinpanel(1500, true);
        else
            hud.OpenRefuelMenu();
        ctx.Press(c.button);
        EXPECT_EQ(StaticVar::doubleReward, c.doubleReward);
        EXPECT_EQ(StaticVar::fuelReward, c.fuelReward);
        EXPECT_FALSE(StaticVar::tollReward);
    }
}

TEST_P(HudScenario, TheDoubledWinIsPaidOnceForAWatchedVideoAndItsButtonGoes) {
    game::DataManager::SetRupees(1500);
    ctx.StartCareer(0);
    StaticVar::doubleWinAmount = 1500;  // as the finish leaves it
    game::GameSceneUI::Instance->EnableWinpanel(1500, true);
    ctx.WaitForRewardedVideo();
    ctx.Press("DoubleRewardButton");
    ctx.SettleAds();
    EXPECT_EQ(game::DataManager::GetRupees(), 3000);
    EXPECT_EQ(ctx.TextOf("WinAmountText").text, "3000");
    EXPECT_FALSE(ctx.IsShown("DoubleRewardButton"));
    EXPECT_TRUE(ctx.IsShown("NextButton"));
}

// The route line is for the minimap: the driver's own view never shows it.
TEST_P(HudScenario, OnlyTheMinimapCameraDrawsTheRouteLine) {
    ctx.StartCareer(0);
    auto* line = ctx.Find<game::MinimapLineRenederer>();
    auto* minimap = ctx.Find<game::MinimapCamera>();
    engine::Entity* driving = engine::FindWithTag(engine::Camera::kMainCameraTag);
    ASSERT_TRUE(line && line->pathway && minimap && driving);
    ASSERT_NE(driving->GetComponent<engine::Camera>(), nullptr);
    EXPECT_FALSE(driving->GetComponent<engine::Camera>()->Draws(*line->pathway));
    EXPECT_TRUE(minimap->GetEntity().GetComponent<engine::Camera>()->Draws(*line->pathway));
}

// The minimap corner shows what the minimap camera draws: a picture named after its render texture
// (the desktop puts the camera's view there), filling the corner inside its frame.
TEST_P(HudScenario, TheMinimapCornerShowsTheMinimapCamerasPicture) {
    ctx.StartCareer(0);
    auto* minimap = ctx.Find<game::MinimapCamera>();
    ASSERT_TRUE(minimap);
    const auto& texture = minimap->GetEntity().GetComponent<engine::Camera>()->GetTargetTexture();
    ASSERT_TRUE(texture);
    engine::Entity* picture = ctx.Named("MinimapPicture");
    ASSERT_TRUE(picture && ctx.IsShown("MinimapPicture"));
    EXPECT_EQ(picture->Parent(), ctx.Named("MinimapCorner"));
    EXPECT_EQ(picture->GetComponent<engine::Image>()->sprite.name, texture->Name());
    const engine::UiRect corner =
        ctx.Named("MinimapCorner")->GetComponent<engine::RectTransform>()->ScreenRect();
    const engine::UiRect shown = picture->GetComponent<engine::RectTransform>()->ScreenRect();
    const float frame = game::DrivingHud::kMinimapFrame;
    EXPECT_EQ(shown, (engine::UiRect{corner.x + frame, corner.y + frame, corner.width - 2 * frame,
                                     corner.height - 2 * frame}));
}

TEST_P(HudScenario, AFreeRideOnEachMapHasTheCarButNoCareerObjectsAndHomeReturnsToTheMenu) {
    for (int scene : {BuildIndex::kFreeRidePlains, BuildIndex::kFreeRideCoast}) {
        SCOPED_TRACE(scene);
        StaticVar::missionNo = 4;  // whatever the run state holds, the map has a spawn point for it
        ctx.StartFreeRide(scene);
        ASSERT_NE(ctx.Car(), nullptr);
        const engine::Entity& spawn = *game::MissionActivator::Instance->carSpawnLocation.at(4);
        EXPECT_LT(glm::length(ctx.CarPosition() - spawn.GetTransform().Position()), 1.0f);
        EXPECT_EQ(ctx.Find<game::MissionStartManager>(), nullptr);
        EXPECT_EQ(ctx.Find<game::MissionManager>(), nullptr);
        EXPECT_EQ(ctx.Find<game::Map2Loader>(), nullptr);
        EXPECT_EQ(ctx.Find<game::MinimapLineRenederer>(), nullptr);  // switched off with the career
        EXPECT_FALSE(StaticVar::activateMissionPath);
        ctx.Press("HomeButton");
        ASSERT_TRUE(ctx.WaitForScene(BuildIndex::kMainMenu));
        ctx.Frames(2);
        EXPECT_TRUE(ctx.IsShown("CareerButton"));
    }
}

// The gauges read the player's car: speed, the fuel left of the tank's capacity, the nitro bottle,
// and the gear only in semi-automatic mode.
TEST_P(HudScenario, TheGaugesShowTheCarsSpeedFuelNitroAndGear) {
    ctx.StartFreeRide(BuildIndex::kFreeRidePlains);
    vehicle::VehicleController& car = *ctx.Car();
    car.SetFuelCapacity(60.0f);
    car.SetFuel(15.0f);
    ctx.Frames(1);
    EXPECT_EQ(ctx.TextOf("FuelText").text, "15 / 60 L");
    EXPECT_NEAR(ctx.Named("FuelBar")->GetComponent<engine::Image>()->FillAmount(), 0.25f, 0.01f);
    EXPECT_NEAR(ctx.Named("NitroBar")->GetComponent<engine::Image>()->FillAmount(),
                car.Nitro() / car.NitroCapacity(), 1e-4f);
    EXPECT_FALSE(ctx.IsShown("Gear"));

    ASSERT_TRUE(ctx.DriveAlong({ctx.CarPosition() + car.GetTransform().Forward() * 200.0f}, 40.0f,
                               [&] { return car.Speed() > 30.0f; }));
    ctx.Frames(1);
    EXPECT_EQ(ctx.TextOf("SpeedText").text, game::HudGauges::SpeedText(car.ForwardSpeed()));
    EXPECT_GT(std::stoi(ctx.TextOf("SpeedText").text), 25);
    EXPECT_LT(ctx.Named("FuelBar")->GetComponent<engine::Image>()->FillAmount(), 0.25f) << "driving burns it";

    game::DataManager::SetGear(1);  // the settings' gear option: the car runs semi-automatic
    ctx.Frames(2);
    ASSERT_TRUE(car.IsSemiAutomatic());
    EXPECT_TRUE(ctx.IsShown("Gear"));
    EXPECT_EQ(ctx.TextOf("GearText").text, "GEAR " + std::to_string(car.Gear()));
}

// A car standing on its brakes reads 0 km/h, though its body still carries the small upward speed
// its springs give back each step against gravity; rolling backwards it reads how fast it goes.
TEST_P(HudScenario, TheSpeedGaugeReadsNoughtStandingAndTheSpeedRollingBackwards) {
    ctx.StartFreeRide(BuildIndex::kFreeRidePlains);
    vehicle::VehicleController& car = *ctx.Car();
    ASSERT_TRUE(ctx.DriveAlong({ctx.CarPosition() + car.GetTransform().Forward() * 200.0f}, 40.0f,
                               [&] { return car.Speed() > 30.0f; }));
    ctx.StopDriving();
    engine::Input& keys = engine::Input::Current();
    keys.PressKey(engine::KeyCode::Space);
    ASSERT_TRUE(ctx.FramesUntil([&] { return std::fabs(car.ForwardSpeed()) < 0.01f; }, 10.0));
    ctx.Seconds(2.0);
    EXPECT_GT(car.Speed(), 0.5f) << "the body's speed includes the springs' push";
    EXPECT_EQ(ctx.TextOf("SpeedText").text, "0 km/h");
    keys.ReleaseKey(engine::KeyCode::Space);

    keys.PressKey(engine::KeyCode::S);  // at a standstill S engages reverse
    ASSERT_TRUE(ctx.FramesUntil([&] { return car.ForwardSpeed() < -8.0f; }, 10.0));
    keys.ReleaseKey(engine::KeyCode::S);
    EXPECT_EQ(ctx.TextOf("SpeedText").text, game::HudGauges::SpeedText(-car.ForwardSpeed()));
    EXPECT_GE(std::stoi(ctx.TextOf("SpeedText").text), 8);
}

TEST(HudGaugeTexts, ReadWholeUnits) {
    using game::HudGauges;
    EXPECT_EQ(HudGauges::SpeedText(72.4f), "72 km/h");
    EXPECT_EQ(HudGauges::SpeedText(-3.0f), "0 km/h");
    EXPECT_EQ(HudGauges::SpeedText(std::nanf("")), "0 km/h");
    EXPECT_EQ(HudGauges::FuelText(31.6f, 65.0f), "32 / 65 L");
    EXPECT_EQ(HudGauges::GearText(-1), "GEAR R");
    EXPECT_EQ(HudGauges::GearText(0), "GEAR N");
    EXPECT_EQ(HudGauges::GearText(4), "GEAR 4");
}

INSTANTIATE_TEST_SUITE_P(Clocks, HudScenario, safar::testing::BothClocks(), safar::testing::ClockName);

}  // namespace
