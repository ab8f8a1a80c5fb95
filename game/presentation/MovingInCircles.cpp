/*
 * Each frame advances the clock, adds the bob, then swings position and heading together around
 * the pivot.
 */
#include "game/presentation/MovingInCircles.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/math/Rotation.h"

namespace game {

void MovingInCircles::OnUpdate() {
    const float seconds = engine::Time::DeltaTime();
    engine::Transform& self = GetTransform();
    t += seconds;
    // These steps add up: at a steady 60 frames a second the offset follows about 0.9 * (1 - cos
    // t), so it peaks near 1.8 units and returns to the start.
    if (oscillate) self.Translate({0.0f, std::sin(t) * kBobPerFrame, 0.0f});
    if (!pivot) return;
    // A positive turn about up is clockwise seen from above.
    const float degrees = clockwise ? speed * seconds : -speed * seconds;
    const engine::Quaternion turn = engine::AngleAxis(degrees, engine::kVectorUp);
    const engine::Vector3 centre = pivot->GetTransform().Position();
    // One turn for both offset and heading keeps the distance to the pivot and the same side
    // facing it.
    self.SetPositionAndRotation(centre + turn * (self.Position() - centre), turn * self.Rotation());
}

}  // namespace game
