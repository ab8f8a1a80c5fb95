/*
 * Links waypoints in both directions, keeps each world position after its first read and tracks
 * approaching cars.
 */
#include "packages/traffic/TrafficWaypoint.h"

#include <algorithm>

#include "engine/core/Entity.h"

namespace traffic {

engine::Vector3 TrafficWaypoint::Position() const {
    if (!position) position = GetTransform().Position();
    return *position;
}

void TrafficWaypoint::Place(const engine::Vector3& world) {
    GetTransform().SetPosition(world);
    position = world;
}

void TrafficWaypoint::AddNext(TrafficWaypoint& waypoint) {
    if (&waypoint == this) return;
    if (std::any_of(next.begin(), next.end(), [&](const auto& n) { return n.Get() == &waypoint; })) return;
    next.emplace_back(waypoint);
    // Both lists are filled only here, so the duplicate check on next covers previous too.
    waypoint.previous.emplace_back(*this);
}

// Stores a raw pointer, so a car must sign out before it is destroyed.
void TrafficWaypoint::SignIn(TrafficCar& car) {
    if (std::find(approaching.begin(), approaching.end(), &car) == approaching.end())
        approaching.push_back(&car);
}

void TrafficWaypoint::SignOut(TrafficCar& car) {
    std::erase(approaching, &car);
}

}  // namespace traffic
