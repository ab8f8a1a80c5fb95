#include "game/presentation/OrbitView.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/math/Rotation.h"
#include "engine/math/Scalar.h"
#include "engine/physics/RigidBody.h"

namespace game {

void OrbitView::OnStart() {
    const engine::Vector3 angles = engine::EulerAngles(GetTransform().Rotation());
    x = angles.y;
    // The pitch is read signed: a camera tilted 10 degrees up reads 350 as a turn, and clamping that
    // to the limits would throw it to the steepest look down on the first drag.
    y = angles.x > 180.0f ? angles.x - 360.0f : angles.x;
    if (engine::RigidBody* body = GetComponent<engine::RigidBody>()) body->SetFreezeRotation(true);
}

void OrbitView::OnLateUpdate() {
    const engine::Input& input = engine::Input::Current();
    if (!target) return;
    const bool dragged = input.GetPointerButton(kDragButton);
    engine::Vector2 stick{input.GetControllerAxis(engine::ControllerAxis::RightX),
                          input.GetControllerAxis(engine::ControllerAxis::RightY)};
    if (glm::length(stick) < kStickDeadZone) stick = {0.0f, 0.0f};
    const bool moved = input.GetAxis("Mouse X") != 0.0f || input.GetAxis("Mouse Y") != 0.0f;
    dragMoved = dragged && (dragMoved || moved);
    stickTurned = stick != engine::Vector2(0.0f, 0.0f);
    if (!dragged && !stickTurned) return;
    if (dragged) {
        x += input.GetAxis("Mouse X") * xSpeed * kDragFactor;
        y -= input.GetAxis("Mouse Y") * ySpeed * kDragFactor;
    }
    // Stick right turns the view as a drag to the right does; stick up tilts it as a drag up.
    const float seconds = engine::Time::UnscaledDeltaTime();
    x += stick.x * stickSpeed * seconds;
    y -= stick.y * stickSpeed * seconds;
    y = ClampAngle(y, yMinLimit, yMaxLimit);
    const engine::Quaternion rotation = engine::Euler(y, x, 0.0f);
    const engine::Vector3 position =
        rotation * engine::Vector3(0.0f, 0.0f, -distance) + target->GetTransform().Position();
    GetTransform().SetRotation(rotation);
    GetTransform().SetPosition(position);
}

float OrbitView::ClampAngle(float angle, float min, float max) {
    if (angle < -360.0f) angle += 360.0f;
    if (angle > 360.0f) angle -= 360.0f;
    return engine::Clamp(angle, min, max);
}

}  // namespace game
