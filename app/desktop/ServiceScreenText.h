#pragma once
// What the emulated games service's screens say, as a real service would: the leaderboard by its
// name with the players' best scores (the signed-in player marked), the achievements of the game's
// ladder by their names and descriptions with the player's progress. Names come from the game's
// catalog, never the resource ids.

#include <optional>
#include <string>
#include <vector>

#include "packages/gameservices/CloudContents.h"
#include "packages/gameservices/ServiceCatalog.h"
#include "packages/gameservices/ServiceTypes.h"

namespace game {

struct ServiceScreenText {
    std::string title;
    std::vector<std::string> rows;

    // contents: the cloud as read when the screen opened (none: the service cannot be reached).
    static ServiceScreenText For(gameservices::ServiceScreen screen,
                                 const std::optional<gameservices::CloudContents>& contents,
                                 const gameservices::ServiceCatalog& catalog, const std::string& player);
};

}  // namespace game
