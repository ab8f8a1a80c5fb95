#include "game/scenes/DrivingScene.h"

#include <memory>

#include "engine/audio/AudioListener.h"
#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Shader.h"
#include "game/driving/GameSceneUI.h"
#include "game/flow/LoadingScreen.h"
#include "game/garage/CarUpgradeID.h"
#include "game/scenes/BuildList.h"
#include "game/scenes/DrivingHud.h"
#include "game/scenes/GarageScene.h"
#include "game/scenes/SceneUi.h"
#include "game/services/AdManager.h"
#include "game/settings/CustomCameraSetting.h"
#include "game/settings/DrivingSettingsApplier.h"
#include "game/settings/QualityMaterialSetting.h"
#include "packages/vehicle/CarCatalogue.h"
#include "packages/vehicle/VehicleCamera.h"
#include "packages/vehicle/VehicleSpawner.h"

namespace game {
namespace {

// The far clipping distance the camera is made with; the stored view distance replaces it at once.
constexpr float kBuiltFarClip = 1000.0f;  // m

}  // namespace

float DrivingScene::Prepare() {
    if (prepared) return 1.0f;
    prepared = true;
    const auto& folder = GarageScene::ContentDirectory();
    std::string error;
    if (auto catalogue = vehicle::CarCatalogue::Load((folder / "cars.json").string(), error)) {
        cars = catalogue->Templates();
    } else {
        engine::Log::Error(mapName + ": " + error);
    }
    if (mode == Mode::Career) {
        error.clear();
        rewards = LoadMissionContent((folder / "missions.json").string(), error);
        if (!rewards) engine::Log::Error(mapName + ": " + error);
    }
    return 1.0f;
}

void DrivingScene::Build(engine::Scene& scene) {
    Prepare();  // a switch without preparation (Load) reads the content here
    MakeCamera(scene);
    MakeSpawner(scene);

    DrivingHud hud = DrivingHud::Build(scene);
    BindHome(hud);
    hud.Finish();
}

engine::Entity& DrivingScene::MakeCamera(engine::Scene& scene) const {
    engine::Entity& camera = scene.CreateEntity("VehicleCamera");
    camera.SetTag(std::string(engine::Camera::kMainCameraTag));
    vehicle::VehicleCamera& follow = camera.AddComponent<vehicle::VehicleCamera>(kBuiltFarClip);
    camera.AddComponent<engine::AudioListener>();
    // After the camera, so that its creation reads the stored view distance over the built one.
    camera.AddComponent<DrivingSettingsApplier>();
    camera.AddComponent<CustomCameraSetting>()._vehicleCamera = &follow;

    auto& quality = scene.CreateEntity("QualityMaterialSetting").AddComponent<QualityMaterialSetting>();
    quality.low = engine::Shader::Find(engine::Shader::kUnlitColor);
    quality.high = engine::Shader::Find(engine::Shader::kStandard);
    quality.lowTerrain = engine::Shader::Find(engine::Shader::kStandard);
    quality.highterrain = engine::Shader::Find(engine::Shader::kStandard);
    return camera;
}

vehicle::VehicleSpawner& DrivingScene::MakeSpawner(engine::Scene& scene) const {
    auto& spawner = scene.CreateEntity("VehicleSpawner").AddComponent<vehicle::VehicleSpawner>();
    spawner.vehicles = CarUpgradeID::Upgradable(cars);
    return spawner;
}

void DrivingScene::BindHome(DrivingHud& hud) {
    SceneUi::OnClick(hud.homeButton, hud.loader, [](LoadingScreen& l) {
        if (engine::Entity* ads = engine::FindWithTag(AdManager::kTag)) engine::Destroy(*ads);
        l.StartRoutine(l.LoadAsyncScene(BuildIndex::kMainMenu));
    });
}

}  // namespace game
