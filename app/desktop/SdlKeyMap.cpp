/*
 * Translates SDL's key, controller button and controller axis codes into the engine's own, without
 * keeping any state, so calls may come in any order. Input with no counterpart is reported in two
 * ways: Key gives KeyCode::None, while Button and Axis give an empty optional. Axis also scales
 * the raw value and turns the stick's y so that up is positive.
 */
#include "app/desktop/SdlKeyMap.h"

#include <algorithm>

namespace game {

using engine::KeyCode;

// Runs of neighbouring codes are handled by arithmetic first, and the switch takes the single keys
// left over.
engine::KeyCode SdlKeyMap::Key(SDL_Keycode key) {
    // Works only while the engine's letters stay in unbroken alphabetical order: SDLK_c is 2 past
    // SDLK_a, so it gives the code 2 past KeyCode::A.
    if (key >= SDLK_a && key <= SDLK_z) return KeyCode(int(KeyCode::A) + (key - SDLK_a));
    // Counts from 0 up to 9, so Alpha0 must come before Alpha1 in the engine's enum. Keypad digits
    // have other SDL codes and end as None.
    if (key >= SDLK_0 && key <= SDLK_9) return KeyCode(int(KeyCode::Alpha0) + (key - SDLK_0));
    // Stops at F12 because SDL's codes for F13 and above do not follow on from it.
    if (key >= SDLK_F1 && key <= SDLK_F12) return KeyCode(int(KeyCode::F1) + (key - SDLK_F1));
    switch (key) {
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return KeyCode::Enter;
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return KeyCode::Escape;  // a phone's back key is the game's Escape
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_LSHIFT:
            return KeyCode::LeftShift;
        case SDLK_RSHIFT:
            return KeyCode::RightShift;
        case SDLK_LCTRL:
            return KeyCode::LeftControl;
        case SDLK_RCTRL:
            return KeyCode::RightControl;
        case SDLK_LALT:
            return KeyCode::LeftAlt;
        case SDLK_RALT:
            return KeyCode::RightAlt;
        default:
            return KeyCode::None;
    }
}

// Key still maps F11 and Enter as ordinary keys, so a caller that wants the shortcut to do nothing
// else has to check here first.
bool SdlKeyMap::TogglesFullscreen(SDL_Keycode key, Uint16 modifiers) {
    if (key == SDLK_F11) return true;
    // KMOD_ALT covers the left and right Alt bits, and masking lets the shortcut work with other
    // modifiers, such as Num Lock, also set.
    return (key == SDLK_RETURN || key == SDLK_KP_ENTER) && (modifiers & KMOD_ALT) != 0;
}

// Buttons outside the listed ones, SDL's invalid value included, give an empty result that the
// caller must check for.
std::optional<engine::ControllerButton> SdlKeyMap::Button(SDL_GameControllerButton button) {
    using engine::ControllerButton;
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
            return ControllerButton::A;
        case SDL_CONTROLLER_BUTTON_B:
            return ControllerButton::B;
        case SDL_CONTROLLER_BUTTON_X:
            return ControllerButton::X;
        case SDL_CONTROLLER_BUTTON_Y:
            return ControllerButton::Y;
        case SDL_CONTROLLER_BUTTON_BACK:
            return ControllerButton::Back;
        case SDL_CONTROLLER_BUTTON_GUIDE:
            return ControllerButton::Guide;
        case SDL_CONTROLLER_BUTTON_START:
            return ControllerButton::Start;
        case SDL_CONTROLLER_BUTTON_LEFTSTICK:
            return ControllerButton::LeftStick;
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
            return ControllerButton::RightStick;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            return ControllerButton::LeftShoulder;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            return ControllerButton::RightShoulder;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return ControllerButton::DPadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return ControllerButton::DPadDown;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return ControllerButton::DPadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return ControllerButton::DPadRight;
        default:
            return std::nullopt;
    }
}

// No dead zone is applied, so a stick's slight drift passes through. A stick pushed fully up
// reports -32768, which scales to -1 and is returned as 1.
std::optional<std::pair<engine::ControllerAxis, float>> SdlKeyMap::Axis(SDL_GameControllerAxis axis,
                                                                        Sint16 value) {
    using engine::ControllerAxis;
    // -32768..32767: the negative side is one step longer, so both ends reach exactly -1 and 1.
    const float stick = value < 0 ? float(value) / 32768.0f : float(value) / 32767.0f;
    // Triggers rest at 0 and reach 1 when fully pressed; the clamp keeps a negative reading from
    // leaving that range.
    switch (axis) {
        case SDL_CONTROLLER_AXIS_LEFTX:
            return std::pair{ControllerAxis::LeftX, stick};
        case SDL_CONTROLLER_AXIS_LEFTY:
            return std::pair{ControllerAxis::LeftY, -stick};  // SDL's y runs down
        case SDL_CONTROLLER_AXIS_RIGHTX:
            return std::pair{ControllerAxis::RightX, stick};
        case SDL_CONTROLLER_AXIS_RIGHTY:
            return std::pair{ControllerAxis::RightY, -stick};
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
            return std::pair{ControllerAxis::LeftTrigger, std::max(stick, 0.0f)};
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
            return std::pair{ControllerAxis::RightTrigger, std::max(stick, 0.0f)};
        default:
            return std::nullopt;
    }
}

}  // namespace game
