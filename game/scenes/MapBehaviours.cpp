#include "game/scenes/MapBehaviours.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/audio/ProceduralClips.h"
#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/LodGroup.h"
#include "engine/render/Material.h"
#include "engine/ui/Button.h"
#include "game/driving/FuelStation.h"
#include "game/driving/GameSceneUI.h"
#include "game/driving/LaserShowManager.h"
#include "game/driving/MissionActivator.h"
#include "game/driving/MissionEndManager.h"
#include "game/driving/MissionManager.h"
#include "game/driving/MissionStartManager.h"
#include "game/driving/PassengerController.h"
#include "game/driving/RailManager.h"
#include "game/driving/RailSignalManager.h"
#include "game/driving/TollBoothManager.h"
#include "game/flow/LoadingScreen.h"
#include "game/flow/Map2Loader.h"
#include "game/presentation/Cam.h"
#include "game/presentation/MovingInCircles.h"
#include "game/presentation/RandomMaterialSelector.h"
#include "game/presentation/Rotator.h"
#include "game/scenes/DrivingHud.h"
#include "game/scenes/SceneUi.h"
#include "game/settings/QualityMaterialSetting.h"
#include "packages/traffic/TrafficCar.h"
#include "packages/traffic/TrafficManager.h"
#include "game/scenes/world/MapWorld.h"

namespace game {
namespace {

constexpr float kWindWheelSpeed = 70.0f;  // degrees per second
constexpr float kBirdSpeed = 24.0f;       // degrees per second round the flock's centre
constexpr float kShowCameraSpeed = 2.0f;  // degrees per second: a slow sweep over the 55 s show
// The traffic's paints: the body of each car is painted in one, its cabin keeps the light grey.
constexpr engine::Color kTrafficPaints[] = {
    {0.70f, 0.10f, 0.08f, 1.0f}, {0.10f, 0.22f, 0.55f, 1.0f}, {0.12f, 0.12f, 0.13f, 1.0f},
    {0.85f, 0.85f, 0.82f, 1.0f}, {0.20f, 0.42f, 0.22f, 1.0f}, {0.85f, 0.62f, 0.10f, 1.0f},
    {0.45f, 0.45f, 0.48f, 1.0f},
};

}  // namespace

// AttachMissions calls this itself, so a map with missions needs no separate call.
void MapBehaviours::AttachSpawnPoints(const MapWorld& world, MissionActivator& drive) {
    drive.carSpawnLocation = world.spawnPoints;
}

void MapBehaviours::AttachMissions(const MapWorld& world, const std::vector<std::int32_t>& winPrice,
                                   MissionActivator& drive) {
    AttachSpawnPoints(world, drive);
    drive.allMission = world.careerRoot;
    drive.characters = world.characters;
    for (const MissionSite& site : world.missions) {
        const auto local = std::size_t(site.localIndex);
        // Sites may come in any order: if local index 2 comes first, the list grows to three and
        // slots 0 and 1 stay empty until their sites arrive. The index must not be negative, as
        // the cast would make it huge, and must be unique within the map, or the later site
        // replaces the earlier.
        if (drive.allMissions.size() <= local) drive.allMissions.resize(local + 1);
        drive.allMissions[local] = site.missionObject;
        if (engine::Entity* mission = site.missionObject.Get()) mission->AddComponent<MissionEndManager>();
        if (engine::Entity* start = site.startTrigger.Get()) start->AddComponent<MissionStartManager>();
        if (engine::Entity* passenger = site.passenger.Get()) {
            passenger->AddComponent<PassengerController>().pasAnimator = site.passengerAnimator;
        }
        if (engine::Entity* finish = site.finishTrigger.Get()) {
            auto& manager = finish->AddComponent<MissionManager>();
            // The finish takes the global mission number, not the local index used for the list
            // above, and is given the whole price list with it.
            manager.missionNo = site.globalMission;
            manager.PassengerPos = site.dropPoint;
            manager.winPrice = winPrice;
        }
    }
}

void MapBehaviours::AttachFacilities(const MapWorld& world, DrivingHud& hud) {
    for (std::size_t i = 0; i < world.tollBooths.size(); ++i) {
        const TollBoothSite& site = world.tollBooths[i];
        engine::Entity* trigger = site.trigger.Get();
        if (!trigger) continue;
        auto& booth = trigger->AddComponent<TollBoothManager>();
        booth.stopCollider = site.stopCollider;
        booth.stopAnimator = site.barrierAnimator;
        DrivingHud::TollPanel panel = hud.MakeTollPanel(int(i));
        booth.tollToastPanel = &panel.panel;
        SceneUi::OnClick(panel.payButton, booth, [](TollBoothManager& b) { b.PayToll(); });
        SceneUi::OnClick(panel.closeButton, booth, [](TollBoothManager& b) { b.CloseTollTexPanel(); });
        // The video's free passage goes to the booth whose panel shows.
        SceneUi::OnClick(panel.watchAdButton, hud.ui, [](GameSceneUI& ui) { ui.ShowAd("Toll"); });
    }
    for (const FuelStationSite& site : world.fuelStations) {
        if (engine::Entity* trigger = site.trigger.Get()) trigger->AddComponent<FuelStation>();
    }
    for (const LevelCrossingSite& site : world.crossings) {
        engine::Entity* trigger = site.trigger.Get();
        if (!trigger) continue;
        auto& crossing = trigger->AddComponent<RailSignalManager>();
        crossing.trainSignal = site.signals;
        crossing.signalMaterial = site.signalMaterial;
        crossing.aiW = site.waypoints;
        crossing.stopCollider = site.stopColliders;
        // Heard across the crossing's surroundings and fading out to nothing a couple of blocks
        // away, so that a closed crossing is not heard all over the map.
        static const auto bellClip = engine::MakeBarrierBellClip();
        engine::AudioSourceSettings ring;
        ring.clip = bellClip;
        ring.loop = true;
        ring.volume = 0.7f;
        ring.spatialBlend = 1.0f;
        ring.minDistance = 15.0f;
        ring.maxDistance = 250.0f;
        ring.rolloff = engine::AudioRolloff::InverseToSilence;
        if (engine::Entity* bell = site.bell.Get())
            crossing.bell = &bell->AddComponent<engine::AudioSource>(ring);
    }
    for (const RailLineSite& line : world.railLines) {
        engine::Entity* end = line.endTrigger.Get();
        if (!end) continue;
        auto& rail = end->AddComponent<RailManager>();
        rail.trainPosition = line.start;
        // A train made again is a lit material of the map like the first: switched by the quality level.
        rail.Train = [make = line.makeTrain](engine::Scene& scene) -> engine::Entity& {
            engine::Entity& train = make(scene);
            QualityMaterialSetting::GiveQualityForms(train);
            return train;
        };
    }
}

void MapBehaviours::AttachMapGate(const MapWorld& world, LoadingScreen& loader, MissionActivator& drive) {
    engine::Entity* gate = world.mapGate.Get();
    // On a map without a gate the activator's map2Loader is left as it was.
    if (!gate) return;
    gate->AddComponent<Map2Loader>().loadingscreen = &loader;
    drive.map2Loader = gate;
}

void MapBehaviours::AttachLaserShow(const MapWorld& world, DrivingHud& hud, engine::Entity& drivingCamera) {
    const LaserShowSet& set = world.laserShow;
    // The statue decides whether the map has a show at all; without it the start button gets no
    // click from here.
    if (!set.statue) return;
    // On an object of its own that stays active through the show (the show hides the HUD), made with
    // the scene: it looks for the car again when the show starts, after the spawn.
    engine::Entity& entity = hud.canvas.GetScene().CreateEntity("LaserShowManager");
    auto& show = entity.AddComponent<LaserShowManager>();
    show.camera1 = &drivingCamera;
    show.camera2 = set.showCamera;
    show.directionLight = set.directionLight;
    show.laserShowAudio = set.laserShowAudio;
    // The show works on the terrain's LodGroup, not on the entity, so it is looked up here.
    if (engine::Entity* terrain = set.terrain.Get()) show.terrain = terrain->GetComponent<engine::LodGroup>();
    show.videoPlayer = set.videoPlayer;
    show.canvas = &hud.canvas;
    show.terrainPart = set.terrainPart;
    show.nightSkyBox = set.nightSkyBox;
    show.statueMaterial = set.statueMaterial;
    show.laserShowRenderTexture = set.laserShowRenderTexture;
    show.orignalTexure = set.orignalTexure;
    SceneUi::OnClick(hud.startLaserShowButton, show, [](LaserShowManager& s) { s.StartLaserShow(); });
}

void MapBehaviours::AttachAmbientMotion(const MapWorld& world) {
    for (const auto& rotor : world.windWheels) {
        if (engine::Entity* spinning = rotor.Get()) spinning->AddComponent<Rotator>().speed = kWindWheelSpeed;
    }
    for (const BirdFlock& flock : world.flocks) {
        int n = 0;
        for (const auto& ref : flock.birds) {
            engine::Entity* bird = ref.Get();
            if (!bird) continue;
            auto& flight = bird->AddComponent<MovingInCircles>();
            flight.pivot = flock.pivot;
            // Each at its own pace and some the other way round, bobbing.
            flight.speed = kBirdSpeed + 6.0f * float(n % 3);
            flight.clockwise = n % 2 == 1;
            flight.oscillate = true;
            flight.t = 0.7f * float(n++);
        }
    }
    if (engine::Entity* pivot = world.laserShow.showCameraPivot.Get())
        pivot->AddComponent<Cam>().speed = kShowCameraSpeed;
    // The city's facades and the traffic's paints are drawn from the map's seed, in that order (the
    // blocks when the scene starts, each car as it comes), so every run and replay of the map sees
    // the same city and the same traffic.
    RandomMaterialSelector::SeedChoice(world.seed);
    VaryFacades(world);
    if (traffic::TrafficManager* traffic = world.trafficManager.Get()) {
        std::vector<std::shared_ptr<engine::Material>> paints{nullptr};  // the first is never chosen
        for (const engine::Color& colour : kTrafficPaints) {
            paints.push_back(engine::Material::Colored("Traffic Paint", colour));
            QualityMaterialSetting::GiveQualityForms(*paints.back());
        }
        traffic->SetCarTemplate(
            [settings = traffic->GetSettings(), paints](engine::Scene& scene) -> engine::Entity& {
                engine::Entity& car = traffic::TrafficCar::Make(scene, settings.car, settings.carLayer);
                if (engine::Transform* body = car.GetTransform().Find("Body")) {
                    body->GetEntity().AddComponent<RandomMaterialSelector>().materials = paints;
                }
                QualityMaterialSetting::GiveQualityForms(car);
                for (const auto& paint : paints) {
                    if (paint) QualityMaterialSetting::GiveQualityForms(*paint);
                }
                return car;
            });
    }
}

void MapBehaviours::VaryFacades(const MapWorld& world) {
    if (world.facades.size() < 2) return;
    // The looks not yet on any renderer are lit materials too, switched with the others by the level.
    for (const auto& facade : world.facades) QualityMaterialSetting::GiveQualityForms(*facade);
    for (const auto& ref : world.cityBlocks) {
        if (engine::Entity* block = ref.Get()) block->AddComponent<RandomMaterialSelector>().materials = world.facades;
    }
}

std::vector<Waypoints> MapBehaviours::Routes(const MapWorld& world) {
    std::vector<Waypoints> routes;
    for (const MissionSite& site : world.missions) {
        const auto local = std::size_t(site.localIndex);
        // Indexed as in AttachMissions, so a route and its mission share a position. Local indices
        // 0 and 2 alone give three entries, the middle one without waypoints; a map with no
        // missions gives an empty list.
        if (routes.size() <= local) routes.resize(local + 1);
        routes[local].waypoints = site.route;
    }
    return routes;
}

}  // namespace game
