/*
 * Turns the object by speed times frame time, a full turn in 36 seconds at the default speed,
 * through a static helper that Cam shares.
 */
#include "game/presentation/Rotator.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Rotation.h"

namespace game {

void Rotator::OnUpdate() {
    TurnAboutOwnUp(GetTransform(), speed * engine::Time::DeltaTime());
}

void Rotator::TurnAboutOwnUp(engine::Transform& transform, float degrees) {
    transform.Rotate(engine::AngleAxis(degrees, engine::kVectorUp));
}

}  // namespace game
