#pragma once
// The drive control of every driving scene. On its first frame it decides what is live: in career
// mode the one mission object of the mission being played, in free ride none of the career objects.
// It spawns the car chosen in the garage at that mission's spawn point, hands the stored steering
// sensitivities to the vehicle package and, on the second career map, keeps the view distance at
// 500 m or more. Its public operations are bound to the drive's buttons; they move the two mission
// counters of the run state between missions and between the two career maps.
//
// The scene fills the per-mission tables (allMissions, carSpawnLocation and, on the second map,
// characters), all indexed by the scene-local missionNo: ten entries on the first map, two on the
// second. A free-ride scene needs a spawn point for every missionNo the run state may hold there.
// The spawner's templates should be wrapped with CarMissionHandler::WithHandler so that the spawned
// car keeps the odometer and can seat a passenger.

#include <cstddef>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Entity.h"
#include "engine/core/Ref.h"

namespace vehicle {
class VehicleSpawner;
}

namespace game {

class LoadingScreen;

class MissionActivator final : public engine::Behaviour {
public:
    static constexpr int kMainMenuScene = 0;
    static constexpr int kFirstCareerMap = 3;
    // m: the coast map's monument and sea need at least this view distance.
    static constexpr float kSecondMapFarClip = 500.0f;
    static constexpr int kSecondMapMinCameraDistance = 499;  // stored distances up to this are raised
    static constexpr int kLastFirstMapMission = 7;           // global missions above it span both maps

    static inline engine::Ref<MissionActivator> Instance;
    std::vector<engine::Ref<engine::Entity>> allMissions;       // inactive until activated here
    std::vector<engine::Ref<engine::Entity>> carSpawnLocation;  // read for their placement
    engine::Ref<vehicle::VehicleSpawner> vehicleSpawner;
    engine::Ref<LoadingScreen> loadingScreen;
    std::vector<engine::Ref<engine::Entity>> characters;  // passengers seated at spawn on the second map
    engine::Ref<engine::Entity> pausmenu;
    engine::Ref<engine::Entity> allMission;    // may be absent
    engine::Ref<engine::Entity> lineRendered;  // may be absent
    engine::Ref<engine::Entity> map2Loader;    // may be absent

    // Posts the whole kilometres to the leaderboard and the achievements, then asks for a cloud write.
    void SaveGameData();
    void Restart();
    void RestartFreeRide();
    void Next();
    void BackToHome();
    void ExitGame();
    // Show and hide the pause menu; the menu stops the game clock while it is open (its ClockStop).
    void PauseGame();
    void Resume();
    void DisableCareerModeObject();

    // The table entry at index, or null (with a warning naming the table) when the index is outside
    // the table or the entry is empty: a run state this scene was not made for.
    static engine::Entity* Entry(const std::vector<engine::Ref<engine::Entity>>& table, int index,
                                 const char* tableName);

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    void ActivateMission();
    void SpawnCar();
    void LoadScene(int sceneIndex);
};

}  // namespace game
