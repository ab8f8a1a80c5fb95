#pragma once
// One lane of a road in driving order: its waypoints are children of the lane's entity, linked each
// to the one after it. Lanes are made by TrafficNetwork::AddLane.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace traffic {

class TrafficWaypoint;

class TrafficLane final : public engine::Component {
public:
    const std::vector<engine::Ref<TrafficWaypoint>>& Waypoints() const { return waypoints; }
    TrafficWaypoint* First() const { return waypoints.empty() ? nullptr : waypoints.front().Get(); }
    TrafficWaypoint* Last() const { return waypoints.empty() ? nullptr : waypoints.back().Get(); }
    // Sets the limit of every waypoint of the lane (km/h).
    void SetSpeedLimit(float kmh);

    void Append(TrafficWaypoint& waypoint);

private:
    std::vector<engine::Ref<TrafficWaypoint>> waypoints;
};

}  // namespace traffic
