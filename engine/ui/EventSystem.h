#pragma once
// Feeds the engine's pointer input to the scene's UI once a frame. Each scene that has a UI puts one
// on an entity of its own; the desktop program then only feeds engine::Input.

#include "engine/core/Behaviour.h"

namespace engine {

class EventSystem final : public Behaviour {
public:
    void OnUpdate() override;

protected:
    // Switching it off ends a press in progress, so no click arrives after it comes back.
    void OnDisable() override;
};

}  // namespace engine
