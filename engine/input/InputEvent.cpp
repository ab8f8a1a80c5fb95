/*
 * Replays a stored input event by calling the Input method that matches its kind, with the event's
 * fields as arguments. Nothing is published here, so the caller still runs BeginFrame between the
 * events of different frames.
 */
#include "engine/input/InputEvent.h"

#include "engine/input/Input.h"

namespace engine {

// The call goes through the normal feeding methods, so an observer set on input is told of
// replayed events too. Codes are cast without a check, because Input ignores those out of range.
void Feed(Input& input, const InputEvent& e) {
    using Kind = InputEvent::Kind;
    switch (e.kind) {
        case Kind::KeyDown:
            input.PressKey(KeyCode(e.code));
            break;
        case Kind::KeyUp:
            input.ReleaseKey(KeyCode(e.code));
            break;
        case Kind::PointerDown:
            input.PressPointerButton(e.code);
            break;
        case Kind::PointerUp:
            input.ReleasePointerButton(e.code);
            break;
        case Kind::PointerMove:
            // Passing the stored delta keeps the measured movement, which positions alone would
            // lose at the window's edge.
            input.MovePointer(e.position, e.delta);
            break;
        case Kind::TouchDown:
            input.TouchDown(e.code, e.position);
            break;
        case Kind::TouchMove:
            input.TouchMove(e.code, e.position);
            break;
        case Kind::TouchUp:
            input.TouchUp(e.code, e.position);
            break;
        case Kind::TouchCancel:
            input.TouchCancel(e.code);
            break;
        case Kind::ControllerConnected:
            input.SetControllerConnected(e.value != 0.0f);
            break;
        case Kind::ControllerAxis:
            input.SetControllerAxis(ControllerAxis(e.code), e.value);
            break;
        case Kind::ControllerDown:
            input.PressControllerButton(ControllerButton(e.code));
            break;
        case Kind::ControllerUp:
            input.ReleaseControllerButton(ControllerButton(e.code));
            break;
        case Kind::Acceleration:
            input.SetAcceleration(e.vector);
            break;
        case Kind::ReleaseAll:
            input.ReleaseAll();
            break;
    }
}

}  // namespace engine
