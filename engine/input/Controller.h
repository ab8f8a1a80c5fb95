#pragma once
// The game controller's axes and buttons, laid out as the common console pad.

namespace engine {

// Sticks run -1..1 with right and up positive (the desktop program turns the platform's
// down-positive stick y around); triggers run 0 (released) to 1 (fully pulled).
enum class ControllerAxis { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger, Count };

enum class ControllerButton {
    A,  // bottom face button
    B,  // right face button
    X,  // left face button
    Y,  // top face button
    Back,
    Guide,
    Start,
    LeftStick,
    RightStick,
    LeftShoulder,
    RightShoulder,
    DPadUp,
    DPadDown,
    DPadLeft,
    DPadRight,
    Count  // not a button: the number of buttons
};

}  // namespace engine
