#pragma once
// The game's scenes by build index, for the engine's scene manager. Scene 0 is where a run starts.

#include <filesystem>
#include <vector>

#include "engine/core/SceneManager.h"

namespace game {

struct BuildIndex {
    static constexpr int kMainMenu = 0;
    static constexpr int kGarage = 1;
    static constexpr int kMissionMenu = 2;
    static constexpr int kPlains = 3;  // the first career map
    static constexpr int kCoast = 4;   // the second career map
    static constexpr int kFreeRidePlains = 5;
    static constexpr int kFreeRideCoast = 6;
};

// The seven scenes in build-index order, reading their content from contentDir:
//   engine.Scenes().SetBuildList(game::BuildList(contentDir));
//   engine.Scenes().Load(game::BuildIndex::kMainMenu);
std::vector<engine::SceneEntry> BuildList(const std::filesystem::path& contentDir);

}  // namespace game
