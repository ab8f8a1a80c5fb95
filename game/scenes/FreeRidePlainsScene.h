#pragma once
// Build list scene: the Plains world for a free ride. For now its one control returns to the main menu.

#include "game/scenes/HomeOnlyScene.h"

namespace game {

class FreeRidePlainsScene final : public HomeOnlyScene {
public:
    FreeRidePlainsScene() : HomeOnlyScene("Free ride Plains", HomeRoute::Drive) {}
};

}  // namespace game
