#pragma once
// The ways along the traffic lanes from where the player's car stands: the shortest chains of lane
// waypoints (over the waypoints' links, as traffic drives them, in the left-hand lanes) from the
// waypoint the car would join to every waypoint it can reach. A driving bot given such a chain keeps
// to its lane, so it drives through a toll booth's lanes, the kerb lane of a fuel station and over
// the level crossings as a player keeping to the road does.

#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/math/MathTypes.h"

namespace traffic {
class TrafficNetwork;
class TrafficWaypoint;
}  // namespace traffic

namespace safar::testing {

class LaneRoutes {
public:
    // m within which a place's lane waypoint must lie for the place to be on a lane at all.
    static constexpr float kOnTheLane = 15.0f;

    struct Route {
        std::vector<engine::Vector3> points;  // the waypoints, the car's first
        float length = 0.0f;                  // m along the lanes to the place
    };

    // From the car: it joins the nearest waypoint ahead of it whose lane runs its way, else the
    // nearest of all.
    LaneRoutes(const traffic::TrafficNetwork& network, const engine::Vector3& car, const engine::Vector3& forward);

    // To the reachable waypoint nearest the place (within kOnTheLane), in a lane running along heading
    // when one is given, then on along the lane for beyond metres; none when no lane leads there.
    std::optional<Route> To(const engine::Vector3& place, const std::optional<engine::Vector3>& heading,
                            float beyond) const;

private:
    static engine::Vector3 Direction(const traffic::TrafficWaypoint& waypoint);

    std::vector<const traffic::TrafficWaypoint*> waypoints;
    std::unordered_map<const traffic::TrafficWaypoint*, std::size_t> index;
    std::vector<float> distance;      // m from the start, or infinity
    std::vector<std::size_t> before;  // the waypoint the shortest way comes from (itself at the start)
};

}  // namespace safar::testing
