#pragma once
// The common part of the controls the player operates (button, toggle, slider): whether it can be
// used now, and the state the drawing shows (normal, under the pointer, pressed, or greyed out).
// A control that is not interactable still catches the pointer through its graphic, so a greyed-out
// button does nothing and also lets nothing behind it be clicked.

#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

class Selectable : public PointerHandler {
public:
    enum class State { Normal, Highlighted, Pressed, Disabled };

    // The graphic the drawing tints by state (usually the control's background image).
    Ref<Graphic> targetGraphic;

    bool IsInteractable() const { return interactable; }
    // Making it non-interactable also ends a press in progress, so no click follows.
    void SetInteractable(bool value);
    // Interactable, enabled and in an active element: it reacts to the pointer.
    bool IsUsable() const { return interactable && IsActiveAndEnabled(); }

    State CurrentState() const;
    bool IsPressed() const { return pressed; }
    bool IsHovered() const { return hovered; }

    void OnPointerDown(const PointerEventData& event) override;
    void OnPointerUp(const PointerEventData& event) override;
    void OnPointerEnter() override { hovered = true; }
    void OnPointerExit() override { hovered = false; }

protected:
    Selectable() = default;
    void OnDisable() override;

private:
    bool interactable = true;
    bool pressed = false;
    bool hovered = false;
};

}  // namespace engine
