#pragma once
// The main menu's other half: shows the banner and clears the home flag on entering, and runs the
// exit and leaderboard buttons.

#include "engine/core/Behaviour.h"

namespace game {

class MainmenuHandler final : public engine::Behaviour {
public:
    void ExitFromGame();
    void ShowLeaderboard();

protected:
    void OnStart() override;
};

}  // namespace game
