/*
 * Records press and hover from pointer events and reduces them, with the interactable flag, to one
 * state for drawing.
 */
#include "engine/ui/Selectable.h"

namespace engine {

void Selectable::SetInteractable(bool value) {
    interactable = value;
    if (!value) pressed = false;
}

// The order of the tests sets the priority: a control both pressed and hovered reports Pressed.
Selectable::State Selectable::CurrentState() const {
    if (!interactable) return State::Disabled;
    if (pressed) return State::Pressed;
    if (hovered) return State::Highlighted;
    return State::Normal;
}

void Selectable::OnPointerDown(const PointerEventData& event) {
    (void)event;
    if (IsUsable()) pressed = true;
}

void Selectable::OnPointerUp(const PointerEventData& event) {
    (void)event;
    pressed = false;
}

void Selectable::OnDisable() {
    pressed = false;
    hovered = false;
}

}  // namespace engine
