/*
 * Turns a pointer click into a run of the onClick handlers.
 */
#include "engine/ui/Button.h"

namespace engine {

void Button::OnPointerClick(const PointerEventData& event) {
    (void)event;
    Press();
}

void Button::Press() {
    if (IsUsable()) onClick.Invoke();
}

}  // namespace engine
