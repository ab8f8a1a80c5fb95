#pragma once
// The chase camera of the driving scenes. It follows the player's car (or a car given as target)
// from behind and above at the third-person distance and height, or sits on the car's hood in the
// hood view (the C key or a button toggles it). Off, auto focus leaves the distance and height as
// given, a close view framed for a small car of 3 m; on, both scale with the length of the car
// followed, so every car, short or long, fills the same share of the picture, with more of the road. Its far
// clipping distance is set from the value it is created with.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/MathTypes.h"

namespace vehicle {

class VehicleController;

class VehicleCamera final : public engine::Behaviour {
public:
    static constexpr float kFramedLength = 3.0f;     // m: the car the given distance and height frame
    static constexpr float kFollowSharpness = 6.0f;  // per second: how fast the camera catches up

    explicit VehicleCamera(float farClipDistance = 1000.0f) : farClipDistance(farClipDistance) {}

    float distance = 6.5f;  // m behind the car
    float height = 2.2f;    // m above it
    bool autoFocus = true;
    // The C key toggles the hood view; off where the scene's own view control takes the key.
    bool viewKey = true;
    // Empty: the player's vehicle.
    engine::Ref<VehicleController> target;

    bool IsHoodView() const { return hoodView; }
    void SetHoodView(bool value) { hoodView = value; }
    void ToggleHoodView() { hoodView = !hoodView; }

    // The distance and height used now (auto focus applied) for the car followed, m.
    engine::Vector2 FramedDistanceAndHeight(const VehicleController& car) const;

    void OnUpdate() override;
    void OnLateUpdate() override;

protected:
    void OnCreate() override;

private:
    VehicleController* Followed() const;

    float farClipDistance;
    bool hoodView = false;
    bool placed = false;  // the first frame with a car jumps straight behind it
};

}  // namespace vehicle
