#pragma once
// Turns the driver model's left hand with its target on the steering wheel: every frame the hand's
// local rotation becomes the target's world rotation. The right pair is kept with the model but
// nothing moves it.

#include "engine/core/Behaviour.h"
#include "engine/core/Entity.h"
#include "engine/core/Ref.h"

namespace game {

class HandIK final : public engine::Behaviour {
public:
    engine::Ref<engine::Entity> leftIk;
    engine::Ref<engine::Entity> RightIk;  // unused
    engine::Ref<engine::Entity> leftHand;
    engine::Ref<engine::Entity> RightHand;  // unused

    void OnUpdate() override;
};

}  // namespace game
