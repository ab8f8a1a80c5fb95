#include "game/flow/Map2Loader.h"

#include "engine/core/Entity.h"
#include "engine/physics/Collider.h"
#include "game/flow/LoadingScreen.h"
#include "game/profile/StaticVar.h"

namespace game {

void Map2Loader::OnTriggerStay(engine::Collider& other) {
    if (!other.GetEntity().CompareTag("Car")) return;
    // Moving missionNo on also makes every later call of the same stay do nothing.
    if (StaticVar::missionNo == 9) {
        StaticVar::missionNo = 1;
        StaticVar::constantMissionNo = 9;
    } else if (StaticVar::missionNo == 8) {
        StaticVar::missionNo = 0;
        StaticVar::constantMissionNo = 8;
    } else {
        return;
    }
    StaticVar::restart = false;
    if (LoadingScreen* screen = loadingscreen.Get()) screen->StartRoutine(screen->LoadAsyncScene(kSecondCareerMap));
}

}  // namespace game
