#pragma once
// Build list scene: the second career map, where missions 8 and 9 will close. For now its one control returns
// to the main menu.

#include "game/scenes/HomeOnlyScene.h"

namespace game {

class CoastScene final : public HomeOnlyScene {
public:
    CoastScene() : HomeOnlyScene("Coast", HomeRoute::Drive) {}
};

}  // namespace game
