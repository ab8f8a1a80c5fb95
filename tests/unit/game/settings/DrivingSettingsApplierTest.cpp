// Stored settings reaching a newly loaded driving scene, and the panel reaching its objects at once.

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "game/profile/DataManager.h"
#include "game/profile/StaticVar.h"
#include "game/settings/CustomCameraSetting.h"
#include "game/settings/SettingManager.h"
#include "tests/unit/game/settings/DrivingSceneContext.h"

namespace {

using game::DataManager;
using game::StaticVar;

// Checks that stored settings reach a driving scene by three routes: while its objects are
// created, on its first frames, and through the settings panel while it runs. Each test stores
// values, builds the scene, spawns a car if it needs one, and reads the camera, spawner, controls
// or car. The number of frames between a change and its check is part of what is tested: none
// means the change must act directly. Steps needs a spawned car, since it drives the player's
// vehicle.
class DrivingSettingsTest : public ::testing::Test {
protected:
    // Whole physics steps of 0.02 s of game time.
    void Steps(int count, float throttle) {
        vehicle::VehicleController& car = *vehicle::VehicleSpawner::PlayerVehicle().Get();
        const double until = engine::Time::ElapsedPrecise() + count * 0.02;
        // Counts game time rather than frames, so it does not depend on the length of a frame: 200
        // steps are 4 s. The small margin keeps rounding in the sum from adding one more frame.
        while (engine::Time::ElapsedPrecise() < until - 1e-6) {
            // Written again before each frame, so the pedal holds whatever a frame does to the
            // input.
            car.Input().throttle = throttle;
            ctx.Frames(1);
        }
    }
    safar::testing::DrivingSceneContext ctx;
};

TEST_F(DrivingSettingsTest, TheCameraIsMadeWithTheStoredViewDistance) {
    // Differs from the 1000 m the camera is built with, so the check can tell the two apart.
    DataManager::SetCameraDistance(750);
    // As a scene builder makes it: every OnCreate runs at the end, in the order of adding.
    ctx.Scene().BeginConstruction();
    ctx.BuildDrivingScene();
    ctx.Scene().EndConstruction();
    // No frame has run yet: the stored distance must be in place once construction ends.
    EXPECT_FLOAT_EQ(ctx.CameraComponent().FarClipPlane(), 750.0f);
}

TEST_F(DrivingSettingsTest, TheFirstFrameGivesTheStoredSchemeAndAutoFocus) {
    // Auto focus switched off in an earlier run; no settings panel has been opened in this one.
    DataManager::SetAutoFocus(0);
    DataManager::SetControlType(0);
    ctx.BuildDrivingScene();
    ctx.Frames(1);
    EXPECT_FALSE(ctx.camera->autoFocus);
    EXPECT_FALSE(StaticVar::autoFocus);
    EXPECT_EQ(ctx.spawner->ControllerScheme(), 0);
    // The scheme is held by the spawner and by the on-screen controls, and both must agree.
    EXPECT_EQ(ctx.controls->Scheme(), 0);
}

TEST_F(DrivingSettingsTest, AnUnusableStoredAutoFocusLeavesTheRunsFlag) {
    // 5 is neither on nor off, so the run's own flag decides. It is false here because taking 5 as
    // "on" would then show.
    DataManager::SetAutoFocus(5);
    StaticVar::autoFocus = false;
    ctx.BuildDrivingScene();
    ctx.Frames(1);
    EXPECT_FALSE(ctx.camera->autoFocus);
    EXPECT_FALSE(StaticVar::autoFocus);
}

TEST_F(DrivingSettingsTest, TheGearOptionGivesSemiAutomaticGearsAndTheGearButton) {
    ctx.BuildDrivingScene();
    vehicle::VehicleController& car = ctx.SpawnCar();
    ctx.Frames(2);
    EXPECT_FALSE(car.IsSemiAutomatic());
    EXPECT_FALSE(ctx.GearButtonShown());

    // Only the stored value changes, with no panel open, so the car and the button have to pick it
    // up from there within two frames.
    DataManager::SetGear(1);
    ctx.Frames(2);
    EXPECT_TRUE(car.IsSemiAutomatic());
    EXPECT_TRUE(ctx.GearButtonShown());
}

TEST_F(DrivingSettingsTest, SoundOffSilencesTheSpawnedCar) {
    DataManager::SetSound(false);
    ctx.BuildDrivingScene();
    vehicle::VehicleController& car = ctx.SpawnCar();
    EXPECT_FALSE(car.SoundOn());  // made silent, so its engine start made no sound either
    int sounds = 0;
    car.onSound = [&](vehicle::VehicleSound) { ++sounds; };
    Steps(200, 1.0f);  // four seconds at full throttle: it shifts up
    // Reaching a higher gear proves that a shift took place, which gives the sound count of zero
    // its meaning.
    EXPECT_GT(car.Gear(), 1);
    EXPECT_EQ(car.IdleVolume(), 0.0f);
    EXPECT_EQ(car.RunningVolume(), 0.0f);
    EXPECT_EQ(sounds, 0);

    DataManager::SetSound(true);
    Steps(1, 1.0f);
    // Either volume is enough: how the sound is shared between idling and running depends on the
    // engine's state.
    EXPECT_GT(car.IdleVolume() + car.RunningVolume(), 0.0f);
}

TEST_F(DrivingSettingsTest, ThePanelReachesTheSpawnerAndTheCameraAtOnce) {
    ctx.BuildDrivingScene();
    ctx.SpawnCar();
    game::SettingManager& panel = ctx.OpenPanel();

    panel.SetControlType(1);
    EXPECT_EQ(ctx.spawner->ControllerScheme(), 1);
    EXPECT_EQ(ctx.controls->Scheme(), 1);

    // The toggle must start on, or switching it off would be no change and the next check would
    // prove nothing.
    ASSERT_TRUE(panel.autoFocusToggle->IsOn());
    panel.autoFocusToggle->SetIsOn(false);
    EXPECT_FALSE(ctx.camera->autoFocus);
    panel.autoFocusToggle->SetIsOn(true);
    EXPECT_TRUE(ctx.camera->autoFocus);

    panel.cameraSlider->SetValue(900.0f);
    EXPECT_FLOAT_EQ(ctx.CameraComponent().FarClipPlane(), 900.0f);

    panel.gearToggle->SetIsOn(true);
    // Unlike the settings above, the gear button follows over the next frames and not within the
    // call.
    ctx.Frames(2);
    EXPECT_TRUE(ctx.GearButtonShown());
}

TEST_F(DrivingSettingsTest, TheMirrorToggleShowsAndHidesTheSpawnedCarsMirrorsAtOnce) {
    ctx.BuildDrivingScene();
    ctx.SpawnCar();
    game::SettingManager& panel = ctx.OpenPanel();  // the car's first frame with it
    game::CarUpgradeID* found = ctx.Scene().FindObjectOfType<game::CarUpgradeID>();
    // Fatal, because the reference below needs a real object.
    ASSERT_NE(found, nullptr);
    game::CarUpgradeID& car = *found;
    ASSERT_EQ(ctx.Mirrors().size(), 2u);
    ASSERT_EQ(car.mirrorMaterial.size(), 2u);
    for (engine::Entity* mirror : ctx.Mirrors()) EXPECT_FALSE(mirror->ActiveSelf());

    panel.mirrorToggle->SetIsOn(true);
    EXPECT_EQ(DataManager::GetMirror(), 1);
    // Checked without a frame in between: the toggle must reach the mirrors inside its own call.
    // The objects and their materials are switched together, so both are read.
    for (engine::Entity* mirror : ctx.Mirrors()) EXPECT_TRUE(mirror->ActiveSelf());
    for (const auto& material : car.mirrorMaterial)
        EXPECT_EQ(material->GetColor(), game::CarUpgradeID::kMirrorOn);

    panel.mirrorToggle->SetIsOn(false);
    EXPECT_EQ(DataManager::GetMirror(), 0);
    for (engine::Entity* mirror : ctx.Mirrors()) EXPECT_FALSE(mirror->ActiveSelf());
    for (const auto& material : car.mirrorMaterial)
        EXPECT_EQ(material->GetColor(), game::CarUpgradeID::kMirrorOff);
}

TEST_F(DrivingSettingsTest, TheCustomCameraSettingHoldsDistanceAndHeightEveryFrame) {
    ctx.BuildDrivingScene();
    auto& custom = ctx.Make("CameraSetting").AddComponent<game::CustomCameraSetting>();
    // The camera is linked by hand before the first frame, as the setting works on the one it is
    // given.
    custom._vehicleCamera = ctx.camera;
    custom.distance = 8.0f;
    custom.height = 3.0f;
    ctx.Frames(1);
    EXPECT_FLOAT_EQ(ctx.camera->distance, 8.0f);
    EXPECT_FLOAT_EQ(ctx.camera->height, 3.0f);

    // Values other than the set ones, written after the first frame: a setting applied only once
    // at the start would leave them standing.
    ctx.camera->distance = 2.0f;
    ctx.camera->height = 1.0f;
    ctx.Frames(1);
    EXPECT_FLOAT_EQ(ctx.camera->distance, 8.0f);
    EXPECT_FLOAT_EQ(ctx.camera->height, 3.0f);
}

}  // namespace
