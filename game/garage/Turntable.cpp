#include "game/garage/Turntable.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Rotation.h"

namespace game {

// Scales the turn by the frame time, so the speed does not depend on the frame rate.
void Turntable::OnUpdate() {
    GetTransform().Rotate(engine::Euler(0.0f, degreesPerSecond * engine::Time::DeltaTime(), 0.0f));
}

}  // namespace game
