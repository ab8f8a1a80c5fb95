#pragma once
// A message for the player from a service that outlives the screens (a cloud save that could not be
// made): shown on the toast of whichever screen is up, the way each screen shows its own messages.

#include <string_view>

namespace engine {
class Behaviour;
}

namespace game {

// Starts the toast of the live screen (the mission menu, the driving HUD, the garage or the main
// menu) with message for two seconds, run on runner; nothing when no screen is up.
void ShowScreenToast(engine::Behaviour& runner, std::string_view message);

}  // namespace game
