#pragma once
// Build list scene 3, the first career map "Plains": missions 0 to 7 whole, the opening legs of 8 and 9
// up to the map gate.

#include "game/scenes/BuildList.h"
#include "game/scenes/DrivingScene.h"

namespace game {

class PlainsScene final : public DrivingScene {
public:
    explicit PlainsScene(std::filesystem::path contentDir)
        : DrivingScene("Plains", Mode::Career, BuildIndex::kPlains, std::move(contentDir)) {}
};

}  // namespace game
