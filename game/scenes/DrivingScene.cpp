#include "game/scenes/DrivingScene.h"

#include <memory>

#include "engine/audio/AudioListener.h"
#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Shader.h"
#include "game/driving/CarMissionHandler.h"
#include "game/driving/GameSceneUI.h"
#include "game/driving/MissionActivator.h"
#include "engine/ui/Button.h"
#include "game/flow/LoadingScreen.h"
#include "game/garage/CarUpgradeID.h"
#include "game/presentation/CarPresentation.h"
#include "game/scenes/BuildList.h"
#include "game/scenes/DrivingHud.h"
#include "game/scenes/GarageScene.h"
#include "game/scenes/SceneUi.h"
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

    vehicle::VehicleSpawner& spawner = MakeSpawner(scene);
    DrivingHud hud = DrivingHud::Build(scene);
    MissionActivator& drive = MakeDriveControl(scene, spawner, hud);
    BindDriveControl(hud, drive);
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
    // Each car brings its stored upgrades, the odometer with the passenger seat, and its lights,
    // driver and struts.
    spawner.vehicles = CarMissionHandler::WithHandler(CarUpgradeID::Upgradable(cars));
    for (engine::Template& car : spawner.vehicles) car = CarPresentation::Dressed(std::move(car));
    return spawner;
}

MissionActivator& DrivingScene::MakeDriveControl(engine::Scene& scene, vehicle::VehicleSpawner& spawner,
                                                 const DrivingHud& hud) const {
    auto& drive = scene.CreateEntity("MissionActivator").AddComponent<MissionActivator>();
    drive.vehicleSpawner = &spawner;
    drive.loadingScreen = &hud.loader;
    drive.pausmenu = &hud.pauseMenu;
    return drive;
}

void DrivingScene::BindDriveControl(DrivingHud& hud, MissionActivator& drive) {
    using Operation = void (MissionActivator::*)();
    const std::pair<engine::Button*, Operation> bindings[] = {
        {&hud.pauseButton, &MissionActivator::PauseGame},
        {&hud.resumeButton, &MissionActivator::Resume},
        {&hud.pauseRestartButton, &MissionActivator::Restart},
        {&hud.pauseHomeButton, &MissionActivator::BackToHome},
        {&hud.exitButton, &MissionActivator::ExitGame},
        {&hud.nextButton, &MissionActivator::Next},
        {&hud.winRestartButton, &MissionActivator::Restart},
        {&hud.winHomeButton, &MissionActivator::BackToHome},
        {&hud.homeButton, &MissionActivator::BackToHome},
    };
    for (const auto& [button, operation] : bindings)
        SceneUi::OnClick(*button, drive, [operation](MissionActivator& d) { (d.*operation)(); });
}

}  // namespace game
