#include "engine/ui/EventSystem.h"

#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void EventSystem::OnUpdate() {
    GetScene().System<UiSystem>().ProcessInput(Input::Current());
}

void EventSystem::OnDisable() {
    if (auto* system = GetScene().FindSystem<UiSystem>()) system->CancelPointer();
}

}  // namespace engine
