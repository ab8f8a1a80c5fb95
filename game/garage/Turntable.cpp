#include "game/garage/Turntable.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Rotation.h"
#include "game/presentation/AmbientMotion.h"

namespace game {

void Turntable::OnUpdate() {
    const float seconds = motion ? motion->DeltaSeconds() : engine::Time::DeltaTime();
    // A turn by nothing still marks the car moved, and the window would draw it again.
    if (seconds == 0.0f) return;
    GetTransform().Rotate(engine::Euler(0.0f, degreesPerSecond * seconds, 0.0f));
}

}  // namespace game
