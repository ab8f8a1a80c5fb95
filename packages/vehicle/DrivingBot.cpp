#include "packages/vehicle/DrivingBot.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "engine/math/Interpolation.h"
#include "packages/vehicle/VehicleController.h"

namespace vehicle {
namespace {

using engine::Vector3;

constexpr float kKmhPerMs = 3.6f;
constexpr float kCreepSpeed = 0.8f;     // m/s it keeps up to the last few decimetres
constexpr float kFinalStretch = 0.25f;  // m before the end at which it brakes to a stop
constexpr float kStoppedSpeed = 0.05f;  // m/s
constexpr float kSpeedGain = 0.5f;      // throttle per m/s short of the wanted speed
constexpr float kBrakeGain = 0.4f;      // brake per m/s too fast
constexpr float kTurningSpeed = 3.0f;   // m/s while turning round toward a point behind

Vector3 Flat(Vector3 v) {
    v.y = 0.0f;
    return v;
}

// Where p lies along the segment a -> b, as a share of its length (not clamped).
float Along(const Vector3& a, const Vector3& b, const Vector3& p) {
    const Vector3 ab = Flat(b - a);
    const float length2 = glm::dot(ab, ab);
    if (length2 < 1e-8f) return 1.0f;
    return glm::dot(Flat(p - a), ab) / length2;
}

float FlatDistance(const Vector3& a, const Vector3& b) {
    return glm::length(Flat(b - a));
}

}  // namespace

void DrivingBot::SetRoute(std::vector<Vector3> points, float targetSpeedKmh) {
    waypoints = std::move(points);
    targetSpeed = std::max(0.0f, targetSpeedKmh);
    next = 0;
    arrived = false;
    origin.reset();
}

void DrivingBot::OnDisable() {
    if (advising) {
        advice.Release();  // the car's input is the player's: not the bot's to let go of
        return;
    }
    if (auto* car = GetEntity().GetComponent<VehicleController>()) car->Input().Release();
}

Vector3 DrivingBot::SegmentStart() const {
    return next == 0 ? origin.value_or(waypoints.front()) : waypoints[next - 1];
}

void DrivingBot::Advance(const Vector3& position) {
    while (next + 1 < waypoints.size()) {
        const bool close = FlatDistance(position, waypoints[next]) < kReachRadius;
        const bool passed = Along(SegmentStart(), waypoints[next], position) >= 1.0f;
        if (!close && !passed) break;
        ++next;
    }
}

float DrivingBot::Remaining(const Vector3& position) const {
    const Vector3 start = SegmentStart();
    const float t = Along(start, waypoints[next], position);
    float total = (1.0f - t) * FlatDistance(start, waypoints[next]);
    if (t < 0.0f) total = FlatDistance(position, waypoints[next]);
    for (std::size_t i = next + 1; i < waypoints.size(); ++i)
        total += FlatDistance(waypoints[i - 1], waypoints[i]);
    return total;
}

Vector3 DrivingBot::LookAhead(const Vector3& position, float distance) const {
    Vector3 from = SegmentStart();
    const float t = engine::Clamp01(Along(from, waypoints[next], position));
    from = from + (waypoints[next] - from) * t;
    for (std::size_t i = next; i < waypoints.size(); ++i) {
        const float length = FlatDistance(from, waypoints[i]);
        if (length >= distance) return from + (waypoints[i] - from) * (distance / length);
        distance -= length;
        from = waypoints[i];
    }
    return waypoints.back();
}

void DrivingBot::OnFixedUpdate() {
    VehicleController* car = GetEntity().GetComponent<VehicleController>();
    if (!car || waypoints.empty()) return;
    VehicleInput& in = advising ? advice : car->Input();
    const engine::Transform& place = car->GetTransform();
    const Vector3 position = place.Position();
    if (!origin) origin = position;
    const float speed = car->ForwardSpeed() / kKmhPerMs;

    if (arrived) {
        // The handbrake, not the brake: an automatic box would take a held brake as reverse.
        in.Release();
        in.handbrake = true;
        return;
    }
    Advance(position);
    remaining = Remaining(position);
    const bool last = next + 1 == waypoints.size();
    if (last && remaining < kStopTolerance && std::fabs(speed) < kStoppedSpeed) {
        arrived = true;
        in.Release();
        in.handbrake = true;
        return;
    }

    // Pure pursuit: the arc through the car and a point ahead on the route.
    const float lookDistance = engine::Clamp(3.0f + 0.6f * std::fabs(speed), 4.0f, 15.0f);
    const Vector3 local = Flat(place.InverseTransformPoint(LookAhead(position, lookDistance)));
    const float reach2 = std::max(glm::dot(local, local), 0.25f);
    const float curvature = 2.0f * local.x / reach2;
    const float wheelAngle = std::atan(car->Definition().wheels.wheelbase * curvature) * engine::kRad2Deg;
    in.steer = engine::Clamp(wheelAngle / std::max(1.0f, car->MaxSteerAngle()), -1.0f, 1.0f);
    // A point behind the car: the arc through it is no guide (straight behind it is no arc at all).
    // Turn round on full lock, slowly.
    const bool behind = local.z < 0.0f;
    if (behind) in.steer = local.x >= 0.0f ? 1.0f : -1.0f;

    float wanted = behind ? std::min(kTurningSpeed, targetSpeed / kKmhPerMs) : targetSpeed / kKmhPerMs;
    if (std::fabs(curvature) > 1e-4f)
        wanted = std::min(wanted, std::sqrt(kCornerAcceleration / std::fabs(curvature)));
    if (last) {
        const float toStop = std::max(0.0f, remaining - kFinalStretch);
        wanted = std::min(wanted, std::sqrt(2.0f * kStopDeceleration * toStop));
        wanted = remaining > kFinalStretch ? std::max(wanted, std::min(kCreepSpeed, targetSpeed / kKmhPerMs))
                                           : 0.0f;
    }
    const float shortfall = wanted - speed;
    in.throttle = wanted > 0.0f ? engine::Clamp01(kSpeedGain * shortfall + 0.1f) : 0.0f;
    in.brake = shortfall < -0.3f || wanted <= 0.0f
                   ? engine::Clamp01(-kBrakeGain * shortfall + (wanted <= 0.0f ? 1.0f : 0.0f))
                   : 0.0f;
    in.handbrake = false;
    if (in.brake > 0.0f) in.throttle = 0.0f;
    if (in.brake > 0.0f && std::fabs(speed) < 0.3f) {
        in.brake = 0.0f;
        in.handbrake = true;
    }
}

}  // namespace vehicle
