#pragma once
// The lanes of one map and their waypoints, under the network's entity. Scene builders make it from
// the road graph in a few lines:
//   auto& network = scene.CreateEntity("Traffic").AddComponent<TrafficNetwork>();
//   for (const Road& road : roads)
//       for (const Polyline& lane : LeftHandLanes(road.points, road.width, road.lanes))
//           network.AddLane(lane, road.speedLimitKmh);
//   network.ConnectEnds(road width);

#include <cstddef>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/MathTypes.h"
#include "packages/traffic/RoadLanes.h"

namespace traffic {

class TrafficLane;
class TrafficWaypoint;

class TrafficNetwork final : public engine::Component {
public:
    // Waypoints are at most this far apart (m), so that a closed waypoint stops cars close to it.
    static constexpr float kDefaultSpacing = 10.0f;

    // A lane through the points in driving order, resampled to at most spacing metres between
    // waypoints (its own points kept), every waypoint at the limit (km/h). Null when the points give
    // fewer than two distinct places (points closer than 1 cm merge).
    TrafficLane* AddLane(const Polyline& points, float speedLimitKmh, float spacing = kDefaultSpacing);
    // Cars leaving the end of from go on at the start of to.
    static void Connect(TrafficLane& from, TrafficLane& to);
    // Links every lane end to the lane starts within maxGap metres of it, which makes the junctions
    // of a road graph. A start whose lane turns back against the arriving direction (a U-turn) is
    // taken only when it is the sole way on. Returns the number of links made.
    int ConnectEnds(float maxGap);

    const std::vector<engine::Ref<TrafficLane>>& Lanes() const { return lanes; }
    const std::vector<engine::Ref<TrafficWaypoint>>& Waypoints() const { return waypoints; }
    TrafficWaypoint* Nearest(const engine::Vector3& position) const;
    // The waypoints within radius of centre whose every predecessor lies outside it: where each lane
    // enters the area. Closing these holds traffic before a level crossing without stopping cars
    // that are already on it.
    std::vector<TrafficWaypoint*> EntryWaypoints(const engine::Vector3& centre, float radius) const;

private:
    std::vector<engine::Ref<TrafficLane>> lanes;
    std::vector<engine::Ref<TrafficWaypoint>> waypoints;
};

}  // namespace traffic
