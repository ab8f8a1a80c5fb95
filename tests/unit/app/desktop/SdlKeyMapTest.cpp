/*
 * Checks how SDL's key codes, modifier flags and controller inputs become the engine's own, by
 * calling SdlKeyMap's static functions over tables of cases. Nothing is shared between the tests,
 * and no SDL window or event loop is set up. Inputs with no counterpart have their own result:
 * KeyCode::None for a key, an empty result for an axis or a button.
 */
#include "app/desktop/SdlKeyMap.h"

#include <gtest/gtest.h>

namespace {

using engine::ControllerAxis;
using engine::KeyCode;
using game::SdlKeyMap;

TEST(SdlKeyMap, MapsTheKeysTheGameReads) {
    // The back key (SDLK_AC_BACK) maps to Escape like the escape key itself. Caps lock and F13
    // stand for keys outside the map.
    const std::pair<SDL_Keycode, KeyCode> cases[] = {
        {SDLK_w, KeyCode::W},
        {SDLK_s, KeyCode::S},
        {SDLK_a, KeyCode::A},
        {SDLK_z, KeyCode::Z},
        {SDLK_x, KeyCode::X},
        {SDLK_c, KeyCode::C},
        {SDLK_q, KeyCode::Q},
        {SDLK_t, KeyCode::T},
        {SDLK_UP, KeyCode::UpArrow},
        {SDLK_DOWN, KeyCode::DownArrow},
        {SDLK_LEFT, KeyCode::LeftArrow},
        {SDLK_RIGHT, KeyCode::RightArrow},
        {SDLK_SPACE, KeyCode::Space},
        {SDLK_LSHIFT, KeyCode::LeftShift},
        {SDLK_RSHIFT, KeyCode::RightShift},
        {SDLK_ESCAPE, KeyCode::Escape},
        {SDLK_AC_BACK, KeyCode::Escape},
        {SDLK_0, KeyCode::Alpha0},
        {SDLK_9, KeyCode::Alpha9},
        {SDLK_F1, KeyCode::F1},
        {SDLK_F12, KeyCode::F12},
        {SDLK_RETURN, KeyCode::Enter},
        {SDLK_CAPSLOCK, KeyCode::None},
        {SDLK_F13, KeyCode::None},
    };
    for (const auto& [key, expected] : cases) EXPECT_EQ(SdlKeyMap::Key(key), expected) << SDL_GetKeyName(key);
}

TEST(SdlKeyMap, F11AndAltEnterToggleFullscreen) {
    struct Case {
        SDL_Keycode key;
        Uint16 modifiers;
        bool toggles;
    };
    // F11 toggles even with shift held, while the two enter keys need an Alt, left or right. Ctrl
    // with Return, or Alt with another key, must not toggle.
    const Case cases[] = {
        {SDLK_F11, KMOD_NONE, true},      {SDLK_F11, KMOD_LSHIFT, true},   {SDLK_RETURN, KMOD_LALT, true},
        {SDLK_RETURN, KMOD_RALT, true},   {SDLK_KP_ENTER, KMOD_LALT, true}, {SDLK_RETURN, KMOD_NONE, false},
        {SDLK_RETURN, KMOD_LCTRL, false}, {SDLK_F10, KMOD_NONE, false},     {SDLK_SPACE, KMOD_LALT, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SdlKeyMap::TogglesFullscreen(c.key, c.modifiers), c.toggles)
            << SDL_GetKeyName(c.key) << " with modifiers " << c.modifiers;
}

TEST(SdlKeyMap, SticksPointUpAndTriggersRunFromRest) {
    struct Case {
        SDL_GameControllerAxis axis;
        Sint16 raw;
        ControllerAxis expectedAxis;
        float expected;
    };
    // The raw range is lopsided, -32768 to 32767, yet both ends must come out as a full 1.
    // Dividing by 32767 alone would turn -32768 into about -1.00003, which EXPECT_FLOAT_EQ
    // rejects.
    const Case cases[] = {
        {SDL_CONTROLLER_AXIS_LEFTX, 32767, ControllerAxis::LeftX, 1.0f},
        {SDL_CONTROLLER_AXIS_LEFTX, -32768, ControllerAxis::LeftX, -1.0f},
        {SDL_CONTROLLER_AXIS_LEFTY, -32768, ControllerAxis::LeftY, 1.0f},  // pushed away: up
        {SDL_CONTROLLER_AXIS_RIGHTY, 32767, ControllerAxis::RightY, -1.0f},
        {SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767, ControllerAxis::RightTrigger, 1.0f},
        {SDL_CONTROLLER_AXIS_TRIGGERLEFT, 0, ControllerAxis::LeftTrigger, 0.0f},
    };
    for (const Case& c : cases) {
        const auto mapped = SdlKeyMap::Axis(c.axis, c.raw);
        // An empty result must stop the test here, since the next lines read through it.
        ASSERT_TRUE(mapped) << int(c.axis);
        EXPECT_EQ(mapped->first, c.expectedAxis);
        EXPECT_FLOAT_EQ(mapped->second, c.expected) << int(c.axis) << " at " << c.raw;
    }
    EXPECT_FALSE(SdlKeyMap::Axis(SDL_CONTROLLER_AXIS_INVALID, 0));
    EXPECT_EQ(SdlKeyMap::Button(SDL_CONTROLLER_BUTTON_A), engine::ControllerButton::A);
    EXPECT_EQ(SdlKeyMap::Button(SDL_CONTROLLER_BUTTON_DPAD_LEFT), engine::ControllerButton::DPadLeft);
    EXPECT_FALSE(SdlKeyMap::Button(SDL_CONTROLLER_BUTTON_INVALID));
}

}  // namespace
