#pragma once
// Build list scene 6: the Coast world for a free ride, without the career's objects.

#include "game/scenes/BuildList.h"
#include "game/scenes/DrivingScene.h"

namespace game {

class FreeRideCoastScene final : public DrivingScene {
public:
    explicit FreeRideCoastScene(std::filesystem::path contentDir)
        : DrivingScene("Coast", Mode::FreeRide, BuildIndex::kFreeRideCoast, std::move(contentDir)) {}
};

}  // namespace game
