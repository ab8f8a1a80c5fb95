#pragma once
// A camera that orbits a target while the player drags with the primary pointer button (or a finger)
// held: a drag across turns it around the target, a drag up and down tilts it between yMinLimit and
// yMaxLimit. Let go, it stays where it is, even if the target moves on. The game controller's right
// stick turns and tilts it the same way, at stickSpeed degrees a second at full deflection.

#include "engine/core/Behaviour.h"
#include "engine/core/Entity.h"
#include "engine/core/Ref.h"

namespace game {

class OrbitView final : public engine::Behaviour {
public:
    static constexpr int kDragButton = 0;           // the primary pointer button
    static constexpr float kDragFactor = 0.02f;     // of the pointer axes times the speeds, per frame
    static constexpr float kStickDeadZone = 0.15f;  // of the stick's travel: a resting stick reads a little

    engine::Ref<engine::Entity> target;
    float distance = 10.0f;  // world units from the target
    float xSpeed = 250.0f;
    float ySpeed = 120.0f;
    float yMinLimit = -20.0f;  // degrees of pitch
    float yMaxLimit = 80.0f;   // degrees of pitch
    float stickSpeed = 90.0f;  // degrees per second, the right stick held over fully
    float x = 0.0f;            // yaw, degrees; read from the object on its first frame
    float y = 0.0f;            // pitch, degrees; read from the object on its first frame

    void OnStart() override;
    void OnLateUpdate() override;

    // The player turns the view: a drag with the button held that has moved since it began (a click
    // or a press held still is none), or the stick off its dead zone. As of the last frame.
    bool IsTurnedByPlayer() const { return dragMoved || stickTurned; }

    // At most one correction by a whole turn each way (below -360, above 360), then clamped to
    // [min, max].
    static float ClampAngle(float angle, float min, float max);

private:
    bool dragMoved = false;
    bool stickTurned = false;
};

}  // namespace game
