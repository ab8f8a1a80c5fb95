#include "engine/ui/EventSystem.h"

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void EventSystem::OnUpdate() {
    // A second event system in the scene (one kept from the previous scene, say) must not feed the
    // same frame twice: the press would arrive again and cancel itself.
    UiSystem& ui = GetScene().System<UiSystem>();
    if (ui.lastFedFrame == Time::FrameCount()) return;
    ui.lastFedFrame = Time::FrameCount();
    ui.ProcessInput(Input::Current());
}

void EventSystem::OnDisable() {
    if (auto* system = GetScene().FindSystem<UiSystem>()) system->CancelPointer();
}

}  // namespace engine
