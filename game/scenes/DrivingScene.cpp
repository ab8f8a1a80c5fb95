#include "game/scenes/DrivingScene.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <memory>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/ProceduralClips.h"
#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/math/Rotation.h"
#include "engine/render/Material.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "game/driving/CarMissionHandler.h"
#include "game/driving/GameSceneUI.h"
#include "game/driving/MinimapArrow.h"
#include "game/driving/MinimapCamera.h"
#include "game/driving/MinimapLineRenederer.h"
#include "game/driving/GuidanceLine.h"
#include "game/driving/MissionActivator.h"
#include "game/driving/MissionGuide.h"
#include "game/driving/MissionManager.h"
#include "game/driving/TollBoothManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiBuilder.h"
#include "game/flow/LoadingScreen.h"
#include "game/garage/CarUpgradeID.h"
#include "game/presentation/CarPresentation.h"
#include "game/presentation/HornManager.h"
#include "game/presentation/MovingInCircles.h"
#include "game/presentation/followCar.h"
#include "game/scenes/BuildList.h"
#include "game/scenes/DrivingHud.h"
#include "game/scenes/MapBehaviours.h"
#include "game/scenes/MissionMarkers.h"
#include "game/scenes/world/MapBuilder.h"
#include "game/scenes/SceneUi.h"
#include "game/settings/CustomCameraSetting.h"
#include "game/settings/DrivingSettingsApplier.h"
#include "game/settings/QualityMaterialSetting.h"
#include "packages/traffic/TrafficManager.h"
#include "packages/vehicle/CarCatalogue.h"
#include "packages/vehicle/VehicleCamera.h"
#include "packages/vehicle/VehicleSpawner.h"

namespace game {
namespace {

std::string LowerCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

// The far clipping distance the camera is made with; the stored view distance replaces it at once.
constexpr float kBuiltFarClip = 1000.0f;  // m
constexpr engine::Vector2 kMinimapArrowSize{30.0f, 30.0f};
constexpr engine::Color kMinimapNorthBack{0.0f, 0.0f, 0.0f, 0.6f};
// The kites over the car: seen at the top of the chase camera's picture, above the buildings.
constexpr float kKitesHeight = 45.0f;  // m above the map's origin
constexpr float kKitesRadius = 60.0f;  // m from the car, the nearest
constexpr int kKiteCount = 4;

}  // namespace

float DrivingScene::Prepare() {
    if (prepared) return 1.0f;
    prepared = true;
    const std::filesystem::path& folder = contentDir;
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
    geometry = PreparedMap((folder / "maps" / (LowerCase(mapName) + ".json")).string());
    return 1.0f;
}

std::shared_ptr<const MapGeometry> DrivingScene::PreparedMap(const std::string& path) {
    // The same layout always gives the same geometry, and builds share it: a map is shaped once per run
    // of the game, not at every restart.
    static std::map<std::string, std::shared_ptr<const MapGeometry>> prepared;
    if (auto found = prepared.find(path); found != prepared.end()) return found->second;
    std::string error;
    const std::optional<MapLayout> layout = LoadMapLayout(path, error);
    if (!layout) {
        engine::Log::Error(error);
        return nullptr;
    }
    return prepared[path] = MapBuilder::Prepare(*layout);
}

void DrivingScene::Build(engine::Scene& scene) {
    Prepare();  // a switch without preparation (Load) reads the content here
    const bool career = mode == Mode::Career;
    // Without its layout the map is left out (the error is logged): the drive's screens still work.
    const MapWorld world = geometry ? MapBuilder::Build(scene, *geometry, {.career = career}) : MapWorld{};
    engine::Entity& camera = MakeCamera(scene, world);
    // No traffic car appears in the player's view.
    if (traffic::TrafficManager* traffic = world.trafficManager.Get())
        traffic->SetViewer(camera.GetComponent<engine::Camera>());
    vehicle::VehicleSpawner& spawner = MakeSpawner(scene, world);
    DrivingHud hud = DrivingHud::Build(scene);
    MissionActivator& drive = MakeDriveControl(scene, spawner, hud);
    BindDriveControl(hud, drive);

    if (career) {
        MapBehaviours::AttachMissions(world, rewards ? rewards->winPrice : std::vector<std::int32_t>{},
                                      drive);
        MapBehaviours::AttachMapGate(world, hud.loader, drive);
        MapBehaviours::AttachLaserShow(world, hud, camera);
    } else {
        MapBehaviours::AttachSpawnPoints(world, drive);
    }
    MapBehaviours::AttachFacilities(world, hud);
    MapBehaviours::AttachAmbientMotion(world);
    // The map's lit materials in their rich and cheap forms, switched by the scene's quality level.
    if (engine::Entity* root = world.root.Get()) QualityMaterialSetting::GiveQualityForms(*root);
    MakeKites(scene);
    MakeMinimap(scene, world, drive, camera, hud, career);
    MakeHorn(scene, camera, hud);
    hud.Finish();
}

void DrivingScene::MakeMinimap(engine::Scene& scene, const MapWorld& world, MissionActivator& drive,
                               engine::Entity& drivingCamera, DrivingHud& hud, bool career) {
    engine::Entity& corner = hud.minimapCorner;
    const MinimapCamera::View map = MinimapCamera::Build(scene);
    // The desktop shows a camera's picture in the images named after its render texture.
    const float frame = DrivingHud::kMinimapFrame;
    engine::Image& picture = engine::UiBuilder::MakeImage(
        corner, "MinimapPicture", engine::RectLayout::Stretch(frame, frame, frame, frame),
        engine::Sprite(map.texture->Name()));
    // The map follows the car, so the car is always in its middle: an arrow there turns with its
    // heading, and an "N" at the top edge says the map is north-up.
    engine::Image& arrow = engine::UiBuilder::MakeImage(picture.GetEntity(), "MinimapArrow",
                                                        engine::RectLayout::Centered({0.0f, 0.0f}, kMinimapArrowSize),
                                                        engine::Sprite("minimap/arrow"));
    arrow.raycastTarget = false;
    arrow.GetEntity().AddComponent<MinimapArrow>().arrow = &arrow;
    engine::Image& north = engine::UiBuilder::MakeImage(
        picture.GetEntity(), "MinimapNorth", engine::RectLayout::At({0.5f, 1.0f}, {0.0f, -4.0f}, {34.0f, 34.0f}),
        {}, kMinimapNorthBack);
    north.raycastTarget = false;
    engine::UiBuilder::MakeText(north.GetEntity(), "MinimapNorthText", engine::RectLayout::Stretch(), "N", 24);
    // Built in free ride too, where the drive control switches it off with the career's objects.
    MinimapLineRenederer& line = MinimapLineRenederer::Build(scene, MapBehaviours::Routes(world));
    drive.lineRendered = &line.GetEntity();
    if (auto* camera = drivingCamera.GetComponent<engine::Camera>())
        camera->SetRenderingLayerMask(~MinimapLineRenederer::kRouteRenderingLayer);
    if (career) MakeMissionGuide(scene, world, hud, line);
}

void DrivingScene::MakeMissionGuide(engine::Scene& scene, const MapWorld& world, DrivingHud& hud,
                                    MinimapLineRenederer& routeLine) {
    std::vector<Waypoints> approaches;
    auto& guide = hud.canvas.AddComponent<MissionGuide>();
    for (const MissionSite& site : world.missions) {
        const auto local = std::size_t(site.localIndex);
        if (approaches.size() <= local) approaches.resize(local + 1);
        if (guide.legs.size() <= local) guide.legs.resize(local + 1);
        approaches[local].waypoints = site.approach;
        MissionGuide::Leg& leg = guide.legs[local];
        leg.seatedFromStart = site.localIndex != site.globalMission;
        if (engine::Entity* bay = site.startBay.Get())
            leg.pickupMarker = &MissionMarkers::Make(*bay, "PickupMarker", MissionMarkers::kPickupColor);
        if (engine::Entity* bay = site.finishBay.Get()) {
            engine::Entity& marker = MissionMarkers::Make(*bay, "DropOffMarker", MissionMarkers::kDropOffColor);
            marker.SetActive(false);  // until the passenger boards
            leg.dropOffMarker = &marker;
        }
        if (engine::Entity* finish = site.finishTrigger.Get()) leg.finish = finish->GetComponent<MissionManager>();
        leg.pickupPlace = site.startTrigger;
        leg.dropOffPlace = site.endsAtMapGate ? world.mapGate : site.finishTrigger;
    }
    guide.guidanceLine = &GuidanceLine::Build(scene, std::move(approaches));
    guide.routeLine = &routeLine;
    guide.objectivePanel = &hud.objectivePanel;
    guide.objectiveText = &hud.objectiveText;
    for (const TollBoothSite& booth : world.tollBooths) {
        if (engine::Entity* trigger = booth.trigger.Get())
            guide.tollBooths.emplace_back(trigger->GetComponent<TollBoothManager>());
    }
    for (const FuelStationSite& station : world.fuelStations) guide.fuelStations.push_back(station.trigger);
}

void DrivingScene::MakeKites(engine::Scene& scene) {
    // Kites wheeling high round the player's car, wherever it drives: their centre keeps over the car
    // (followCar) at its own height, and each kite circles it.
    engine::Entity& centre = scene.CreateEntity("Kites");
    centre.GetTransform().SetPosition({0.0f, kKitesHeight, 0.0f});
    centre.AddComponent<followCar>();
    const auto paint = engine::Material::Colored("Kite", {0.25f, 0.18f, 0.12f, 1.0f});
    const auto wing = std::make_shared<engine::Mesh>(engine::MakeBox({2.2f, 0.08f, 0.7f}));
    for (int i = 0; i < kKiteCount; ++i) {
        engine::Entity& kite = scene.CreateEntity("Kite", &centre);
        const float angle = 360.0f / kKiteCount * float(i);
        const float radius = kKitesRadius + 12.0f * float(i % 3);
        kite.GetTransform().SetLocalPosition(engine::Euler(0.0f, angle, 0.0f) *
                                             engine::Vector3(radius, 4.0f * float(i % 2), 0.0f));
        kite.GetTransform().SetLocalRotation(engine::Euler(0.0f, angle, 12.0f));
        kite.AddComponent<engine::MeshRenderer>(wing, paint);
        auto& flight = kite.AddComponent<MovingInCircles>();
        flight.pivot = &centre;
        flight.speed = 10.0f + 3.0f * float(i);
        flight.oscillate = true;
        flight.t = 1.3f * float(i);
    }
    QualityMaterialSetting::GiveQualityForms(centre);
}

void DrivingScene::MakeHorn(engine::Scene& scene, engine::Entity& drivingCamera, DrivingHud& hud) {
    engine::Entity& entity = scene.CreateEntity("HornManager");
    // Heard as the driver hears it, not placed in the world.
    engine::AudioSourceSettings sound;
    sound.volume = 0.8f;
    HornManager& horn = entity.AddComponent<HornManager>();
    horn.hornManager = &entity.AddComponent<engine::AudioSource>(sound);
    horn.horns = engine::MakeHornClip();
    horn.mainCamera = drivingCamera.GetComponent<engine::Camera>();
    horn.rc = drivingCamera.GetComponent<vehicle::VehicleCamera>();
    horn.hornButton = &hud.hornButton;
    SceneUi::OnClick(hud.viewButton, horn, [](HornManager& h) { h.ToggleView(); });
}

engine::Entity& DrivingScene::MakeCamera(engine::Scene& scene, const MapWorld& world) {
    engine::Entity& camera = scene.CreateEntity("VehicleCamera");
    camera.SetTag(std::string(engine::Camera::kMainCameraTag));
    // The lens now, not from the follower's creation at the end of the build: the minimap leaves its
    // route line out of this camera while the scene is still being built.
    camera.AddComponent<engine::Camera>();
    vehicle::VehicleCamera& follow = camera.AddComponent<vehicle::VehicleCamera>(kBuiltFarClip);
    camera.AddComponent<engine::AudioListener>();
    // After the camera, so that its creation reads the stored view distance over the built one.
    camera.AddComponent<DrivingSettingsApplier>();
    camera.AddComponent<CustomCameraSetting>()._vehicleCamera = &follow;

    MakeQualitySetting(scene, world);
    return camera;
}

QualityMaterialSetting& DrivingScene::MakeQualitySetting(engine::Scene& scene, const MapWorld& world) {
    auto& quality = scene.CreateEntity("QualityMaterialSetting").AddComponent<QualityMaterialSetting>();
    quality.low = engine::Shader::Find(engine::Shader::kUnlitColor);
    quality.high = engine::Shader::Find(engine::Shader::kStandard);
    quality.lowTerrain = engine::Shader::Find(engine::Shader::kStandard);
    quality.highterrain = engine::Shader::Find(engine::Shader::kStandard);
    // The ground tiles: drawn unlit at low quality, lit (as built) at medium and high.
    if (engine::Entity* terrain = world.terrain.Get()) {
        std::shared_ptr<engine::Material> lit;
        for (engine::Transform* child : terrain->GetTransform().Children()) {
            auto* renderer = child->GetEntity().GetComponent<engine::MeshRenderer>();
            if (!renderer || child->GetEntity().Name().rfind("Tile ", 0) != 0) continue;
            quality.terrain.emplace_back(&child->GetEntity());
            if (!lit) lit = renderer->GetSharedMaterial();
        }
        if (lit) {
            auto flat = std::make_shared<engine::Material>(*lit);
            flat->SetShader(quality.low);
            quality.terrainMaterial = {flat, lit};
        }
    }
    return quality;
}

vehicle::VehicleSpawner& DrivingScene::MakeSpawner(engine::Scene& scene, const MapWorld& world) const {
    auto& spawner = scene.CreateEntity("VehicleSpawner").AddComponent<vehicle::VehicleSpawner>();
    // Each car brings its stored upgrades, the odometer with the passenger seat, and its lights,
    // driver and struts.
    spawner.vehicles = CarMissionHandler::WithHandler(CarUpgradeID::Upgradable(cars));
    for (engine::Template& car : spawner.vehicles) {
        car = [make = CarPresentation::Dressed(std::move(car))](engine::Scene& s) -> engine::Entity& {
            engine::Entity& made = make(s);
            QualityMaterialSetting::GiveQualityForms(made);
            return made;
        };
    }
    // The traffic keeps its cars around the player's car from the moment it is made.
    if (traffic::TrafficManager* traffic = world.trafficManager.Get()) {
        for (engine::Template& car : spawner.vehicles) {
            car = [make = std::move(car), manager = engine::Ref<traffic::TrafficManager>(traffic)](
                      engine::Scene& s) -> engine::Entity& {
                engine::Entity& made = make(s);
                if (manager) manager->SetTarget(&made);
                return made;
            };
        }
    }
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
