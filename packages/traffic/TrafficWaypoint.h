#pragma once
// A point of a traffic lane, placed by its entity's transform (at road level). Cars drive from one
// waypoint to one of its next ones (a fork has several) at the speed limit of the waypoint they drive
// toward. A limit of 0 holds every car before that waypoint until the limit is raised again: level
// crossings close the road this way while a train passes.

#include <cstddef>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/MathTypes.h"
#include "packages/traffic/TrafficLane.h"

namespace traffic {

class TrafficCar;

class TrafficWaypoint final : public engine::Component {
public:
    explicit TrafficWaypoint(float speedLimitKmh = 50.0f) : speedLimit(speedLimitKmh) {}

    // km/h for the cars that drive toward this waypoint; 0 stops them before it.
    float SpeedLimit() const { return speedLimit; }
    void SetSpeedLimit(float kmh) { speedLimit = kmh < 0.0f ? 0.0f : kmh; }
    bool IsClosed() const { return speedLimit <= 0.0f; }

    // Where it stands in the world. Waypoints are road data: the position is read from the
    // transform once, on first use, and kept (cars read it many times a step); Place moves it.
    engine::Vector3 Position() const;
    void Place(const engine::Vector3& world);

    // The waypoints a car may drive to from here; destroyed ones are skipped.
    std::size_t NextCount() const { return next.size(); }
    TrafficWaypoint* Next(std::size_t index) const { return next[index].Get(); }
    // Links this waypoint to another; linking twice, or to itself, does nothing.
    void AddNext(TrafficWaypoint& waypoint);
    // The waypoints that lead here (kept in step with AddNext).
    const std::vector<engine::Ref<TrafficWaypoint>>& Previous() const { return previous; }

    // The lane it was built in, if any.
    TrafficLane* Lane() const { return lane.Get(); }
    void SetLane(TrafficLane* value) { lane = value; }

    // The cars driving toward this waypoint; they sign in and out themselves.
    const std::vector<TrafficCar*>& Approaching() const { return approaching; }
    void SignIn(TrafficCar& car);
    void SignOut(TrafficCar& car);

private:
    float speedLimit;  // km/h
    mutable std::optional<engine::Vector3> position;
    std::vector<engine::Ref<TrafficWaypoint>> next;
    std::vector<engine::Ref<TrafficWaypoint>> previous;
    engine::Ref<TrafficLane> lane;
    std::vector<TrafficCar*> approaching;
};

}  // namespace traffic
