#pragma once
// Build list scene: the first career map, where missions 0 to 7 and the opening legs of 8 and 9 will be
// driven. For now its one control returns to the main menu.

#include "game/scenes/HomeOnlyScene.h"

namespace game {

class PlainsScene final : public HomeOnlyScene {
public:
    PlainsScene() : HomeOnlyScene("Plains", HomeRoute::Drive) {}
};

}  // namespace game
