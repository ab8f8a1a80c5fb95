#include "game/driving/MissionActivator.h"

#include <string>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/ui/RefControls.h"
#include "game/flow/GeneralManager.h"
#include "game/flow/LoadingScreen.h"
#include "game/profile/DataManager.h"
#include "game/profile/StaticVar.h"
#include "game/settings/SettingManager.h"
#include "game/services/AdManager.h"
#include "game/services/Playgameservices.h"
#include "packages/vehicle/VehicleSettings.h"
#include "packages/vehicle/VehicleSpawner.h"

namespace game {

void MissionActivator::OnCreate() {
    if (!Instance) Instance = this;
    if (AdManager* ads = AdManager::Instance.Get()) {
        ads->RequestRewarded();
        ads->RequestInterstitial();
    }
}

void MissionActivator::OnStart() {
    // A restart or HOME taken while the car stood in a booth leaves the booths' shared flag set; no
    // booth of this new scene has its panel open.
    StaticVar::boothPanel = false;
    const bool secondMap = SettingManager::IsSecondMap(engine::Engine::Current().Scenes().ActiveBuildIndex());
    engine::Camera* camera = engine::Camera::Main();
    if (secondMap && camera && camera->FarClipPlane() < kSecondMapFarClip)
        camera->SetFarClipPlane(kSecondMapFarClip);

    if (StaticVar::freeMode) {
        DisableCareerModeObject();
    } else {
        ActivateMission();
        if (secondMap && camera && DataManager::GetCameraDistance() <= kSecondMapMinCameraDistance)
            camera->SetFarClipPlane(kSecondMapFarClip);
    }

    SpawnCar();

    vehicle::VehicleSettings& settings = vehicle::VehicleSettings::Current();
    settings.tiltSensitivity = DataManager::GetGyroSensitivity();
    settings.buttonSensitivity = DataManager::GetButtonSensitivity();

    if (AdManager* ads = AdManager::Instance.Get()) ads->DestroyBanner();
}

engine::Entity* MissionActivator::Entry(const std::vector<engine::Ref<engine::Entity>>& table, int index,
                                        const char* tableName) {
    if (index < 0 || std::size_t(index) >= table.size() || !table[std::size_t(index)]) {
        engine::Log::Warning(std::string("MissionActivator: no ") + tableName + " entry " +
                             std::to_string(index) + " in this scene");
        return nullptr;
    }
    return table[std::size_t(index)].Get();
}

void MissionActivator::ActivateMission() {
    // After a career restart the mission comes from the global number: a restart on the second map
    // replays the mission from its opening leg here.
    const int k = StaticVar::restart ? StaticVar::constantMissionNo : StaticVar::missionNo;
    // A run state this scene has no mission for (a damaged run, a scene without the table) leaves
    // every mission object asleep: the player can still drive and leave through the buttons.
    if (engine::Entity* mission = Entry(allMissions, k, "allMissions")) mission->SetActive(true);
}

void MissionActivator::SpawnCar() {
    vehicle::VehicleSpawner* spawner = vehicleSpawner.Get();
    if (!spawner) {
        engine::Log::Warning("MissionActivator: no vehicle spawner in this scene");
        return;
    }
    spawner->selectedIndex = StaticVar::carIndex;
    // Without a spawn point for missionNo the car still comes, at the first spawn point, else where
    // the spawner stands, so that the player is never left without a car.
    engine::Entity* point = Entry(carSpawnLocation, StaticVar::missionNo, "carSpawnLocation");
    if (!point && !carSpawnLocation.empty()) point = carSpawnLocation.front().Get();
    spawner->Spawn(point ? point->GetTransform() : spawner->GetTransform());
}

void MissionActivator::DisableCareerModeObject() {
    engine::SetActive(allMission, false);
    engine::SetActive(lineRendered, false);
    engine::SetActive(map2Loader, false);
}

void MissionActivator::SaveGameData() {
    // The service itself does nothing for a signed-out player.
    Playgameservices* services = Playgameservices::Instance.Get();
    if (!services) return;
    services->postscoretoleaderboard(GeneralManager::WholeKilometres());
    services->achievementcompleted(GeneralManager::WholeKilometres());
    services->opensavetocloud(true);
}

void MissionActivator::Restart() {
    SaveGameData();
    if (StaticVar::freeMode) {
        RestartFreeRide();
        return;
    }
    StaticVar::restart = true;
    // The two-map missions restart from their opening leg on the first map.
    if (StaticVar::constantMissionNo > kLastFirstMapMission) {
        if (StaticVar::missionNo == 1) {
            StaticVar::missionNo = 9;
        } else if (StaticVar::missionNo == 0) {
            StaticVar::missionNo = 8;
        }
    }
    StaticVar::activateMissionPath = false;
    StaticVar::passengerSit = false;
    LoadScene(kFirstCareerMap);
}

void MissionActivator::RestartFreeRide() {
    LoadScene(StaticVar::freeRideSceneNo);
}

void MissionActivator::Next() {
    StaticVar::restart = false;
    StaticVar::activateMissionPath = false;
    StaticVar::passengerSit = false;
    if (StaticVar::missionNo <= 9) {
        if (StaticVar::constantMissionNo < 8) {
            ++StaticVar::missionNo;
            ++StaticVar::constantMissionNo;
        } else if (StaticVar::missionNo == 0) {
            // Mission 8 closed on the second map: mission 9 opens on the first. The global number
            // moves with it, so that a restart of this first leg replays mission 9 (it takes its
            // mission from the global number) and not mission 8's passenger and bay.
            StaticVar::missionNo = 9;
            StaticVar::constantMissionNo = 9;
        }
    }
    SaveGameData();
    LoadScene(kFirstCareerMap);
}

void MissionActivator::BackToHome() {
    // The main menu brings a fresh advertising manager.
    if (engine::Entity* ads = engine::FindWithTag(AdManager::kTag)) engine::Destroy(*ads);
    StaticVar::restart = false;
    StaticVar::activateMissionPath = false;
    StaticVar::passengerSit = false;
    SaveGameData();
    LoadScene(kMainMenuScene);
}

void MissionActivator::ExitGame() {
    GeneralManager::Exit();
}

void MissionActivator::PauseGame() {
    engine::SetActive(pausmenu, true);
}

void MissionActivator::Resume() {
    engine::SetActive(pausmenu, false);
}

void MissionActivator::LoadScene(int sceneIndex) {
    if (LoadingScreen* screen = loadingScreen.Get()) {
        // Run on this object, as the drive's buttons start it; the routine ends with the scene.
        StartRoutine(screen->LoadAsyncScene(sceneIndex));
        return;
    }
    // A scene without its loading panel still leaves, only without the progress bar.
    engine::Log::Warning("MissionActivator: no loading screen, loading scene " + std::to_string(sceneIndex) +
                         " without it");
    engine::Engine::Current().Scenes().LoadAsync(sceneIndex);
}

}  // namespace game
