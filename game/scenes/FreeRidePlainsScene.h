#pragma once
// Build list scene 5: the Plains world for a free ride, without the career's objects.

#include "game/scenes/BuildList.h"
#include "game/scenes/DrivingScene.h"

namespace game {

class FreeRidePlainsScene final : public DrivingScene {
public:
    FreeRidePlainsScene() : DrivingScene("Plains", Mode::FreeRide, BuildIndex::kFreeRidePlains) {}
};

}  // namespace game
