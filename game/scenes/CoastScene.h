#pragma once
// Build list scene 4, the second career map "Coast": the closing legs of missions 8 and 9 (its local
// missions 0 and 1), the monument and its laser show.

#include "game/scenes/BuildList.h"
#include "game/scenes/DrivingScene.h"

namespace game {

class CoastScene final : public DrivingScene {
public:
    explicit CoastScene(std::filesystem::path contentDir)
        : DrivingScene("Coast", Mode::Career, BuildIndex::kCoast, std::move(contentDir)) {}
};

}  // namespace game
