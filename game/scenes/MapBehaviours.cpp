#include "game/scenes/MapBehaviours.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/audio/ProceduralClips.h"
#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/render/LodGroup.h"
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
#include "game/scenes/DrivingHud.h"
#include "game/scenes/SceneUi.h"
#include "game/scenes/world/MapWorld.h"

namespace game {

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
        if (drive.allMissions.size() <= local) drive.allMissions.resize(local + 1);
        drive.allMissions[local] = site.missionObject;
        if (engine::Entity* mission = site.missionObject.Get()) mission->AddComponent<MissionEndManager>();
        if (engine::Entity* start = site.startTrigger.Get()) start->AddComponent<MissionStartManager>();
        if (engine::Entity* passenger = site.passenger.Get()) {
            passenger->AddComponent<PassengerController>().pasAnimator = site.passengerAnimator;
        }
        if (engine::Entity* finish = site.finishTrigger.Get()) {
            auto& manager = finish->AddComponent<MissionManager>();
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
        // Heard across the crossing's surroundings, fading out a couple of blocks away.
        static const auto bellClip = engine::MakeBarrierBellClip();
        engine::AudioSourceSettings ring;
        ring.clip = bellClip;
        ring.loop = true;
        ring.volume = 0.7f;
        ring.spatialBlend = 1.0f;
        ring.minDistance = 15.0f;
        ring.maxDistance = 250.0f;
        crossing.bell = &trigger->AddComponent<engine::AudioSource>(ring);
    }
    for (const RailLineSite& line : world.railLines) {
        engine::Entity* end = line.endTrigger.Get();
        if (!end) continue;
        auto& rail = end->AddComponent<RailManager>();
        rail.trainPosition = line.start;
        rail.Train = line.makeTrain;
    }
}

void MapBehaviours::AttachMapGate(const MapWorld& world, LoadingScreen& loader, MissionActivator& drive) {
    engine::Entity* gate = world.mapGate.Get();
    if (!gate) return;
    gate->AddComponent<Map2Loader>().loadingscreen = &loader;
    drive.map2Loader = gate;
}

void MapBehaviours::AttachLaserShow(const MapWorld& world, DrivingHud& hud, engine::Entity& drivingCamera) {
    const LaserShowSet& set = world.laserShow;
    if (!set.statue) return;
    // On an object of its own that stays active through the show (the show hides the HUD), made with
    // the scene: it looks for the car again when the show starts, after the spawn.
    engine::Entity& entity = hud.canvas.GetScene().CreateEntity("LaserShowManager");
    auto& show = entity.AddComponent<LaserShowManager>();
    show.camera1 = &drivingCamera;
    show.camera2 = set.showCamera;
    show.directionLight = set.directionLight;
    show.laserShowAudio = set.laserShowAudio;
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

std::vector<Waypoints> MapBehaviours::Routes(const MapWorld& world) {
    std::vector<Waypoints> routes;
    for (const MissionSite& site : world.missions) {
        const auto local = std::size_t(site.localIndex);
        if (routes.size() <= local) routes.resize(local + 1);
        routes[local].waypoints = site.route;
    }
    return routes;
}

}  // namespace game
