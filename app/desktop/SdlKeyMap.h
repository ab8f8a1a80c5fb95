#pragma once
// The platform's keys, controller buttons and controller axes as the engine's.

#include <SDL.h>

#include <optional>
#include <utility>

#include "engine/input/Controller.h"
#include "engine/input/KeyCode.h"

namespace game {

class SdlKeyMap {
public:
    // By the key's meaning on the player's layout (the W key of an AZERTY keyboard is where Z is on
    // a QWERTY one), as keys named by letters read in the game's help. None for keys the game has
    // no code for.
    static engine::KeyCode Key(SDL_Keycode key);
    // F11, or Alt+Enter (either Alt, with or without the keypad's Enter): the window's own keys, which
    // toggle fullscreen and never reach the game.
    static bool TogglesFullscreen(SDL_Keycode key, Uint16 modifiers);
    static std::optional<engine::ControllerButton> Button(SDL_GameControllerButton button);
    // The engine's axis and value (sticks -1..1 with up positive, triggers 0..1) of a raw reading.
    static std::optional<std::pair<engine::ControllerAxis, float>> Axis(SDL_GameControllerAxis axis,
                                                                        Sint16 value);
};

}  // namespace game
