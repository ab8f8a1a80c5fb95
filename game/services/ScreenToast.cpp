#include "game/services/ScreenToast.h"

#include "game/driving/GameSceneUI.h"
#include "game/driving/MissionUIManager.h"
#include "game/flow/MainmenuManager.h"
#include "game/garage/GarageUIManager.h"

namespace game {

void ShowScreenToast(engine::Behaviour& runner, std::string_view message) {
    // One screen is up at a time; each start does nothing without its screen.
    if (MissionUIManager::Insance) {
        MissionUIManager::StartToast(runner, message);
    } else if (GameSceneUI::Instance) {
        GameSceneUI::StartToast(runner, message);
    } else if (GarageUIManager::Instance) {
        GarageUIManager::StartToast(runner, message);
    } else {
        MainmenuManager::StartToast(runner, message);
    }
}

}  // namespace game
