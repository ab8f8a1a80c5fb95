#pragma once
// A small driving scene for the settings: ground, the vehicle camera with the settings applier, a
// spawner of one catalogue car, the on-screen driving controls, and a settings panel.

#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/ui/UiBuilder.h"
#include "game/garage/CarUpgradeID.h"
#include "game/settings/DrivingSettingsApplier.h"
#include "packages/vehicle/CarBuilder.h"
#include "packages/vehicle/OnScreenControls.h"
#include "packages/vehicle/VehicleCamera.h"
#include "packages/vehicle/VehicleController.h"
#include "packages/vehicle/VehicleSpawner.h"
#include "tests/unit/game/settings/SettingsTestContext.h"

namespace safar::testing {

class DrivingSceneContext : public SettingsTestContext {
public:
    static constexpr float kBuiltFarClip = 1000.0f;  // m, what the camera is made with

    // The scene as a driving scene's builder makes it; its first frame has not run yet.
    void BuildDrivingScene() {
        engine::Entity& ground = Make("Ground");
        ground.AddComponent<engine::BoxCollider>(engine::Vector3(400.0f, 2.0f, 400.0f));
        ground.GetTransform().SetPosition({0.0f, -1.0f, 0.0f});

        engine::Entity& cameraEntity = Make("VehicleCamera");
        cameraEntity.SetTag(std::string(engine::Camera::kMainCameraTag));
        camera = &cameraEntity.AddComponent<vehicle::VehicleCamera>(kBuiltFarClip);
        cameraEntity.AddComponent<game::DrivingSettingsApplier>();

        spawner = &Make("Spawner").AddComponent<vehicle::VehicleSpawner>();
        // A catalogue car with its mirrors, as the drive control hands the cars to the spawner.
        spawner->vehicles = game::CarUpgradeID::Upgradable(
            {[](engine::Scene& scene) -> engine::Entity& { return vehicle::CarBuilder::Build(scene, {}); }});

        engine::Entity& hud = engine::UiBuilder::MakeCanvas(Scene(), "HUD", {1920.0f, 1080.0f});
        controls = &vehicle::OnScreenControls::Build(hud, vehicle::VehicleSpawner::kSchemeWheel);
    }

    // Spawns the player's car on the ground after the scene's first frame.
    vehicle::VehicleController& SpawnCar() {
        Frames(1);
        engine::Entity* car = spawner->Spawn(engine::Vector3{0.0f, 0.6f, 0.0f}, engine::kQuaternionIdentity);
        EXPECT_NE(car, nullptr);
        return *vehicle::VehicleSpawner::PlayerVehicle().Get();
    }

    // The spawned car's mirror objects, "MirrorL" and "MirrorR".
    std::vector<engine::Entity*> Mirrors() {
        std::vector<engine::Entity*> mirrors;
        game::CarUpgradeID* car = Scene().FindObjectOfType<game::CarUpgradeID>();
        if (car) {
            for (const auto& mirror : car->carMirrors) mirrors.push_back(mirror.Get());
        }
        return mirrors;
    }

    engine::Camera& CameraComponent() { return *camera->GetEntity().GetComponent<engine::Camera>(); }
    bool GearButtonShown() { return controls->gearShift->ActiveSelf(); }

    vehicle::VehicleCamera* camera = nullptr;
    vehicle::VehicleSpawner* spawner = nullptr;
    vehicle::OnScreenControls* controls = nullptr;
};

}  // namespace safar::testing
