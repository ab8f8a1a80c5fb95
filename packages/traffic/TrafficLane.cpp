/*
 * Keeps a lane's waypoints in the order they were appended and passes one speed limit to those
 * still there.
 */
#include "packages/traffic/TrafficLane.h"

#include "packages/traffic/TrafficWaypoint.h"

namespace traffic {

void TrafficLane::SetSpeedLimit(float kmh) {
    for (const auto& w : waypoints) {
        if (w) w->SetSpeedLimit(kmh);
    }
}

void TrafficLane::Append(TrafficWaypoint& waypoint) {
    waypoints.emplace_back(waypoint);
}

}  // namespace traffic
