#pragma once
// One feed of the player's input, as a value: what a feeder told Input between two frames. A recording
// of a run keeps these in order with the frame they came before, and a replay feeds them back.

#include "engine/math/MathTypes.h"

namespace engine {

class Input;

struct InputEvent {
    enum class Kind {
        KeyDown,
        KeyUp,
        PointerDown,
        PointerUp,
        PointerMove,  // position and the movement measured
        TouchDown,
        TouchMove,
        TouchUp,
        TouchCancel,
        ControllerConnected,  // value 1 connected, 0 gone
        ControllerAxis,
        ControllerDown,
        ControllerUp,
        Acceleration,  // vector, in g
        ReleaseAll,
    };

    Kind kind = Kind::KeyDown;
    int code = 0;  // the key, pointer button, finger, controller axis or button
    Vector2 position{};
    Vector2 delta{};
    Vector3 vector{};
    float value = 0.0f;
};

// Feeds the event to input as its feeder once did.
void Feed(Input& input, const InputEvent& event);

}  // namespace engine
