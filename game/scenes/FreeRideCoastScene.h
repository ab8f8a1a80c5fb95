#pragma once
// Build list scene: the Coast world for a free ride. For now its one control returns to the main menu.

#include "game/scenes/HomeOnlyScene.h"

namespace game {

class FreeRideCoastScene final : public HomeOnlyScene {
public:
    FreeRideCoastScene() : HomeOnlyScene("Free ride Coast", HomeRoute::Drive) {}
};

}  // namespace game
