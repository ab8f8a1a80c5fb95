#pragma once
// One car light worked from the keyboard: Q switches an exterior light (headlights, tail lights), T an
// interior one (the cabin lamp). Every light starts switched off on its object's first frame, whatever
// the scene had it at.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/input/KeyCode.h"
#include "engine/render/Light.h"

namespace game {

class car_light_control final : public engine::Behaviour {
public:
    static constexpr engine::KeyCode kExteriorKey = engine::KeyCode::Q;
    static constexpr engine::KeyCode kInteriorKey = engine::KeyCode::T;

    // Both name the light of this object once it has run its first frame; which key works it is
    // decided by interior_light_bool alone.
    engine::Ref<engine::Light> light;
    engine::Ref<engine::Light> interior_light;
    bool interior_light_bool = false;

    void OnStart() override;
    void OnUpdate() override;
};

}  // namespace game
