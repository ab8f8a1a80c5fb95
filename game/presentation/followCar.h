#pragma once
// Keeps its object over the player's car (the car's x and z, the object's own height) and turned
// with the car about the vertical only, never pitching or rolling: a minimap camera or a marker.
// The car is the object tagged "Car" (its "Collider" child); a car spawned later is found in the
// first frame in which it exists.

#include "engine/core/Behaviour.h"
#include "engine/core/Entity.h"
#include "engine/core/Ref.h"

namespace game {

class followCar final : public engine::Behaviour {
public:
    engine::Ref<engine::Entity> car;

    void OnStart() override;
    void OnUpdate() override;
};

}  // namespace game
