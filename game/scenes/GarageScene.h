#pragma once
// Build list scene: the garage, where the cars will be bought and chosen. For now its one control returns to
// the main menu.

#include "game/scenes/HomeOnlyScene.h"

namespace game {

class GarageScene final : public HomeOnlyScene {
public:
    GarageScene() : HomeOnlyScene("Garage", HomeRoute::Garage) {}
};

}  // namespace game
