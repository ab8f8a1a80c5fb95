#pragma once
// Build list scene 6: the Coast world for a free ride, without the career's objects.

#include "game/scenes/BuildList.h"
#include "game/scenes/DrivingScene.h"

namespace game {

class FreeRideCoastScene final : public DrivingScene {
public:
    FreeRideCoastScene() : DrivingScene("Coast", Mode::FreeRide, BuildIndex::kFreeRideCoast) {}
};

}  // namespace game
