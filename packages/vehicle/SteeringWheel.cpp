/*
 * Turns pointer motion around the wheel's centre into a wheel angle: a press records the pointer's
 * direction, each drag applies the change since the last event, and Recentre runs the angle back
 * once released.
 */
#include "packages/vehicle/SteeringWheel.h"

#include <cmath>

#include "engine/core/Entity.h"
#include "engine/math/Interpolation.h"
#include "engine/ui/RectTransform.h"

namespace vehicle {

float SteeringWheel::PointerAngle(const engine::Vector2& position) const {
    engine::Vector2 centre = position;
    if (const auto* rect = GetEntity().GetComponent<engine::RectTransform>())
        centre = rect->ScreenRect().Center();
    const engine::Vector2 d = position - centre;
    return std::atan2(d.y, d.x) * engine::kRad2Deg;
}

void SteeringWheel::OnPointerDown(const engine::PointerEventData& event) {
    held = true;
    lastPointerAngle = PointerAngle(event.position);
}

void SteeringWheel::OnDrag(const engine::PointerEventData& event) {
    if (!held) return;
    // DeltaAngle takes the short way round: from 179 to -179 is 2 degrees, not -358.
    const float now = PointerAngle(event.position);
    // Counter-clockwise pointer motion turns the wheel left.
    angle = engine::Clamp(angle - engine::DeltaAngle(lastPointerAngle, now), -kMaxAngle, kMaxAngle);
    // Stored even when the angle was clamped, so turning back from full lock responds at once.
    lastPointerAngle = now;
}

void SteeringWheel::OnPointerUp(const engine::PointerEventData&) {
    held = false;
}

void SteeringWheel::OnEndDrag(const engine::PointerEventData&) {
    held = false;
}

void SteeringWheel::OnDisable() {
    held = false;
    angle = 0.0f;
}

void SteeringWheel::Recentre(float seconds, float sensitivity) {
    if (held) return;
    // At sensitivity 1, full lock returns in 180 / 120 = 1.5 s; a negative sensitivity counts as
    // zero.
    angle = engine::MoveTowards(angle, 0.0f, kReturnPerSensitivity * std::max(0.0f, sensitivity) * seconds);
}

}  // namespace vehicle
