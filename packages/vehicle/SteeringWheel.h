#pragma once
// The on-screen steering wheel: the player grabs it and turns it around its centre; let go, it turns
// back to the middle. Turned kMaxAngle degrees either way is full lock.

#include "engine/ui/PointerHandler.h"

namespace vehicle {

class SteeringWheel final : public engine::PointerHandler {
public:
    static constexpr float kMaxAngle = 180.0f;              // degrees of the wheel for full lock
    static constexpr float kReturnPerSensitivity = 120.0f;  // degrees a second back to the middle, per unit

    float Angle() const { return angle; }  // degrees, clockwise (to the right) positive
    float Steer() const { return angle / kMaxAngle; }
    bool IsHeld() const { return held; }

    // Turns the wheel back toward the middle while it is let go; the button sensitivity scales the
    // speed.
    void Recentre(float seconds, float sensitivity);

    bool HandlesDrag() const override { return true; }
    bool DragsWithoutThreshold() const override { return true; }
    void OnPointerDown(const engine::PointerEventData& event) override;
    void OnDrag(const engine::PointerEventData& event) override;
    void OnPointerUp(const engine::PointerEventData& event) override;
    void OnEndDrag(const engine::PointerEventData& event) override;

protected:
    void OnDisable() override;

private:
    // The pointer's direction from the wheel's centre, degrees counter-clockwise.
    float PointerAngle(const engine::Vector2& position) const;

    float angle = 0.0f;
    float lastPointerAngle = 0.0f;
    bool held = false;
};

}  // namespace vehicle
