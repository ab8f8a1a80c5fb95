#pragma once
// A control that runs its onClick handlers when the player presses and releases the pointer on it.

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Button final : public Selectable {
public:
    UiEvent<> onClick;

    bool HandlesClick() const override { return true; }
    void OnPointerClick(const PointerEventData& event) override;
    // As a click would: runs the handlers when the button is usable, else nothing. For bots, tests
    // and keyboard activation.
    void Press();
};

}  // namespace engine
