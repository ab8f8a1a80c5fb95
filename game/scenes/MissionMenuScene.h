#pragma once
// Build list scene: the mission menu, where the ten career missions will be chosen. For now its one control
// returns to the main menu.

#include "game/scenes/HomeOnlyScene.h"

namespace game {

class MissionMenuScene final : public HomeOnlyScene {
public:
    MissionMenuScene() : HomeOnlyScene("Mission menu", HomeRoute::Drive) {}
};

}  // namespace game
