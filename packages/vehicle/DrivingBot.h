#pragma once
// Drives a car along a list of waypoints at a target speed and stops at the last one, within
// kStopTolerance. It writes the car's VehicleInput on every physics step: pure-pursuit steering
// toward a point a little ahead on the route, and a speed that eases off for bends and for the stop.
// Scenario tests drive the player's car with it; while it is enabled the PlayerDriver stays out.

#include <cstddef>
#include <optional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/MathTypes.h"
#include "packages/vehicle/VehicleInput.h"

namespace vehicle {

class VehicleController;

class DrivingBot final : public engine::Behaviour {
public:
    static constexpr float kStopTolerance = 0.5f;       // m from the last waypoint
    static constexpr float kReachRadius = 3.0f;         // m: a waypoint this close counts as passed
    static constexpr float kCornerAcceleration = 3.5f;  // m/s² sideways it allows itself in bends
    static constexpr float kStopDeceleration = 2.5f;    // m/s² it plans to brake with

    // A new route from where the car is; the car stops at the last point.
    void SetRoute(std::vector<engine::Vector3> points, float targetSpeedKmh);
    const std::vector<engine::Vector3>& Route() const { return waypoints; }
    float TargetSpeed() const { return targetSpeed; }  // km/h
    std::size_t NextWaypoint() const { return next; }
    bool HasArrived() const { return arrived; }

    // Advising, the bot works out the controls as ever but leaves them in Advice() for whoever holds
    // the car's controls (a test at the keyboard or a controller) instead of writing the car's input;
    // the PlayerDriver then drives from the player's input.
    void SetAdvising(bool value) { advising = value; }
    bool IsAdvising() const { return advising; }
    const VehicleInput& Advice() const { return advice; }
    // Enabled and not advising: it writes the car's input, and the PlayerDriver stays out.
    bool Drives() const { return IsActiveAndEnabled() && !advising; }
    // Along the route from the car to the last point, m (as of the last step).
    float RemainingDistance() const { return remaining; }

    void OnFixedUpdate() override;

protected:
    void OnDisable() override;

private:
    engine::Vector3 SegmentStart() const;
    engine::Vector3 LookAhead(const engine::Vector3& position, float distance) const;
    float Remaining(const engine::Vector3& position) const;
    void Advance(const engine::Vector3& position);

    std::vector<engine::Vector3> waypoints;
    float targetSpeed = 40.0f;
    std::size_t next = 0;
    bool arrived = false;
    float remaining = 0.0f;
    std::optional<engine::Vector3> origin;  // where the car was when it set off on this route
    bool advising = false;
    VehicleInput advice;
};

}  // namespace vehicle
