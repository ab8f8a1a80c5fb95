#pragma once
// A build list whose driving scenes (3 to 6) are small drives as the map builders make them: ground,
// a main camera, ten inactive mission objects and ten spawn points, a spawner of three catalogue cars
// equipped with the mission handler, a loading screen and the drive control; the career objects
// (allMission, lineRendered, map2Loader) under their own roots. Scenes 0 to 2 are markers. Each scene
// load builds a fresh drive into drive.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/math/Rotation.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "game/driving/CarMissionHandler.h"
#include "game/driving/MissionActivator.h"
#include "game/flow/LoadingScreen.h"
#include "packages/vehicle/CarBuilder.h"
#include "packages/vehicle/VehicleController.h"
#include "packages/vehicle/VehicleSettings.h"
#include "packages/vehicle/VehicleSpawner.h"
#include "tests/support/GameTestContext.h"

namespace safar::testing {

class DriveSceneContext : public GameTestContext {
public:
    static constexpr int kScenes = 7;
    static constexpr int kMissions = 10;
    static constexpr int kCars = 3;
    static constexpr float kBuiltFarClip = 1000.0f;  // m

    struct Drive {
        game::MissionActivator* activator = nullptr;
        engine::Camera* camera = nullptr;
        std::vector<engine::Entity*> missions;
        std::vector<engine::Entity*> spawns;
        engine::Entity* allMission = nullptr;
        engine::Entity* lineRendered = nullptr;
        engine::Entity* map2Loader = nullptr;
    };

    DriveSceneContext() {
        vehicle::VehicleSettings::Current().Reset();
        vehicle::VehicleSpawner::SetPlayerVehicle(nullptr);
        std::vector<engine::SceneEntry> list;
        for (int i = 0; i < kScenes; ++i) {
            list.push_back(
                {"scene " + std::to_string(i), [this, i] { return std::make_unique<Builder>(*this, i); }});
        }
        Engine().Scenes().SetBuildList(std::move(list));
    }
    ~DriveSceneContext() { vehicle::VehicleSettings::Current().Reset(); }

    // Loads the scene and runs its first frame (the drive control's activation and spawn).
    void Open(int index) {
        Engine().Scenes().Load(index);
        Frames(2);
    }
    int ActiveScene() { return Engine().Scenes().ActiveBuildIndex(); }
    // Waits for a load to end in that scene, then runs the new scene's first frame.
    bool WaitForScene(int index) {
        const bool reached =
            RunUntil([&] { return ActiveScene() == index && !Engine().Scenes().IsLoading(); });
        Frames(1);
        return reached;
    }

    // The index of the one active mission object, -1 for none, -2 for several.
    int ActiveMission() const {
        int found = -1;
        for (int i = 0; i < int(drive.missions.size()); ++i) {
            if (!drive.missions[std::size_t(i)]->ActiveSelf()) continue;
            if (found != -1) return -2;
            found = i;
        }
        return found;
    }
    static engine::Vector3 SpawnPosition(int i) { return {20.0f * float(i), 0.6f, 0.0f}; }
    static engine::Quaternion SpawnRotation(int i) { return engine::Euler(0.0f, 10.0f * float(i), 0.0f); }

    static vehicle::VehicleController* PlayerCar() { return vehicle::VehicleSpawner::PlayerVehicle().Get(); }

    Drive drive;
    float farClip = kBuiltFarClip;  // what the next drive's camera is built with
    // Extra content for the next drives, made after the drive control.
    std::function<void(engine::Scene&, Drive&)> addToDrive;

private:
    struct Builder final : engine::SceneBuilder {
        Builder(DriveSceneContext& ctx, int index) : ctx(&ctx), index(index) {}
        void Build(engine::Scene& scene) override {
            if (index < game::MissionActivator::kFirstCareerMap) {
                scene.CreateEntity("scene " + std::to_string(index));
                return;
            }
            ctx->BuildDrive(scene);
        }
        DriveSceneContext* ctx;
        int index;
    };

    void BuildDrive(engine::Scene& scene) {
        drive = {};
        engine::Entity& ground = scene.CreateEntity("Ground");
        ground.AddComponent<engine::BoxCollider>(engine::Vector3(500.0f, 2.0f, 500.0f));
        ground.GetTransform().SetPosition({0.0f, -1.0f, 0.0f});

        engine::Entity& cameraEntity = scene.CreateEntity("MainCamera");
        cameraEntity.SetTag(std::string(engine::Camera::kMainCameraTag));
        drive.camera = &cameraEntity.AddComponent<engine::Camera>();
        drive.camera->SetFarClipPlane(farClip);

        engine::Entity& allMission = scene.CreateEntity("AllMission");
        for (int i = 0; i < kMissions; ++i) {
            engine::Entity& mission = scene.CreateEntity("Mission " + std::to_string(i), &allMission);
            mission.SetActive(false);
            drive.missions.push_back(&mission);
            engine::Entity& spawn = scene.CreateEntity("Spawn " + std::to_string(i));
            spawn.GetTransform().SetPositionAndRotation(SpawnPosition(i), SpawnRotation(i));
            drive.spawns.push_back(&spawn);
        }
        drive.allMission = &allMission;
        drive.lineRendered = &scene.CreateEntity("RouteLine");
        drive.map2Loader = &scene.CreateEntity("Map2Gate");

        auto& spawner = scene.CreateEntity("Spawner").AddComponent<vehicle::VehicleSpawner>();
        std::vector<vehicle::CarModel> models(kCars);
        for (int id = 0; id < kCars; ++id) {
            models[std::size_t(id)].id = id;
            models[std::size_t(id)].name = "Model" + std::to_string(id);
        }
        spawner.vehicles = game::CarMissionHandler::WithHandler(vehicle::CarBuilder::Templates(models));

        auto& loader = scene.CreateEntity("LoadingScreen").AddComponent<game::LoadingScreen>();
        auto& activator = scene.CreateEntity("DriveControl").AddComponent<game::MissionActivator>();
        for (engine::Entity* mission : drive.missions) activator.allMissions.emplace_back(mission);
        for (engine::Entity* spawn : drive.spawns) activator.carSpawnLocation.emplace_back(spawn);
        activator.vehicleSpawner = spawner;
        activator.loadingScreen = loader;
        activator.allMission = drive.allMission;
        activator.lineRendered = drive.lineRendered;
        activator.map2Loader = drive.map2Loader;
        drive.activator = &activator;
        if (addToDrive) addToDrive(scene, drive);
    }
};

}  // namespace safar::testing
