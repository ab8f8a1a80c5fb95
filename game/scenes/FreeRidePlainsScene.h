#pragma once
// Build list scene 5: the Plains world for a free ride, without the career's objects.

#include "game/scenes/BuildList.h"
#include "game/scenes/DrivingScene.h"

namespace game {

class FreeRidePlainsScene final : public DrivingScene {
public:
    explicit FreeRidePlainsScene(std::filesystem::path contentDir)
        : DrivingScene("Plains", Mode::FreeRide, BuildIndex::kFreeRidePlains, std::move(contentDir)) {}
};

}  // namespace game
