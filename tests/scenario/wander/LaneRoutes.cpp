/*
 * Turns the traffic network into a graph and finds the shortest ways through it from one joining
 * waypoint. The constructor does all the searching (Dijkstra over the links between waypoints),
 * leaving for each waypoint its distance and the one before it. To() then searches nothing again:
 * it picks a goal near the place, walks the chain back to the start and reverses it. The object
 * keeps plain pointers to the waypoints, so the network must outlive it.
 */
#include "tests/scenario/wander/LaneRoutes.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <queue>

#include "packages/traffic/TrafficNetwork.h"
#include "packages/traffic/TrafficWaypoint.h"

namespace safar::testing {
namespace {

// Infinity is greater than any real length, so the first way found to a waypoint replaces it; To()
// also reads it as "no way leads here".
constexpr float kUnreached = std::numeric_limits<float>::infinity();
constexpr float kJoinRadius = 40.0f;  // m: a waypoint ahead of the car this close is joined

float Planar(const engine::Vector3& a, const engine::Vector3& b) {
    return glm::length(engine::Vector2(a.x - b.x, a.z - b.z));
}

}  // namespace

// With several links the last one present decides. A waypoint at a lane's end takes its direction
// from the one before it, and one with no links gives zero, which fails the heading tests of both
// callers.
engine::Vector3 LaneRoutes::Direction(const traffic::TrafficWaypoint& waypoint) {
    engine::Vector3 along{0.0f};
    for (std::size_t i = 0; i < waypoint.NextCount(); ++i)
        if (const traffic::TrafficWaypoint* next = waypoint.Next(i)) along = next->Position() - waypoint.Position();
    if (along == engine::Vector3(0.0f))
        for (const auto& previous : waypoint.Previous())
            if (previous) along = waypoint.Position() - previous->Position();
    along.y = 0.0f;
    const float length = glm::length(along);
    return length > 0.0f ? along / length : along;
}

LaneRoutes::LaneRoutes(const traffic::TrafficNetwork& network, const engine::Vector3& car,
                       const engine::Vector3& forward) {
    for (const auto& ref : network.Waypoints()) {
        if (!ref) continue;
        // Null entries are skipped, so positions in these arrays can differ from the network's
        // own; links are looked up by pointer for that reason.
        index.emplace(ref.Get(), waypoints.size());
        waypoints.push_back(ref.Get());
    }
    distance.assign(waypoints.size(), kUnreached);
    before.assign(waypoints.size(), 0);
    if (waypoints.empty()) return;

    // The join: ahead of the car and running its way if one is near, else the nearest.
    std::size_t start = 0;
    float best = kUnreached, nearest = kUnreached;
    std::size_t nearestIndex = 0;
    for (std::size_t i = 0; i < waypoints.size(); ++i) {
        const engine::Vector3 at = waypoints[i]->Position();
        const float d = Planar(at, car);
        if (d < nearest) {
            nearest = d;
            nearestIndex = i;
        }
        engine::Vector3 toward = at - car;
        toward.y = 0.0f;
        // With forward a level unit vector, as this test expects, 0.5 lets a lane stray up to 60
        // degrees from the car's way, which keeps out oncoming lanes.
        if (d < kJoinRadius && glm::dot(toward, forward) > 0.0f &&
            glm::dot(Direction(*waypoints[i]), forward) > 0.5f && d < best) {
            best = d;
            start = i;
        }
    }
    if (best == kUnreached) start = nearestIndex;

    using Entry = std::pair<float, std::size_t>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
    distance[start] = 0.0f;
    // The start is its own predecessor, which is the mark that ends the walk back in To().
    before[start] = start;
    open.emplace(0.0f, start);
    while (!open.empty()) {
        const auto [d, i] = open.top();
        open.pop();
        // A waypoint reached by a shorter way is queued again rather than updated, so its older,
        // longer entry is dropped here.
        if (d > distance[i]) continue;
        const traffic::TrafficWaypoint& from = *waypoints[i];
        for (std::size_t n = 0; n < from.NextCount(); ++n) {
            const traffic::TrafficWaypoint* next = from.Next(n);
            if (!next) continue;
            const auto found = index.find(next);
            if (found == index.end()) continue;
            const float through = d + glm::length(next->Position() - from.Position());
            if (through < distance[found->second]) {
                distance[found->second] = through;
                before[found->second] = i;
                open.emplace(through, found->second);
            }
        }
    }
}

std::optional<LaneRoutes::Route> LaneRoutes::To(const engine::Vector3& place,
                                                const std::optional<engine::Vector3>& heading,
                                                float beyond) const {
    std::optional<std::size_t> goal;
    // Starting at the limit rather than at infinity makes a waypoint 15 m away or more no goal at
    // all.
    float best = kOnTheLane;
    for (std::size_t i = 0; i < waypoints.size(); ++i) {
        if (distance[i] == kUnreached) continue;
        // 0.7 allows about 45 degrees between the lane and a heading of unit length.
        if (heading && glm::dot(Direction(*waypoints[i]), *heading) < 0.7f) continue;
        const float d = Planar(waypoints[i]->Position(), place);
        if (d < best) {
            best = d;
            goal = i;
        }
    }
    if (!goal) return std::nullopt;
    Route route;
    route.length = distance[*goal];
    for (std::size_t i = *goal;; i = before[i]) {
        route.points.push_back(waypoints[i]->Position());
        if (before[i] == i) break;
    }
    std::reverse(route.points.begin(), route.points.end());
    // On along the lane, the first way at each fork.
    const traffic::TrafficWaypoint* at = waypoints[*goal];
    // Whole links are added until beyond is covered: with 40 m asked and links of 15 m, three
    // points follow, 45 m in all. This stretch is not counted in the route's length.
    for (float gone = 0.0f; gone < beyond && at && at->NextCount() > 0;) {
        const traffic::TrafficWaypoint* next = at->Next(0);
        if (!next) break;
        gone += glm::length(next->Position() - at->Position());
        route.points.push_back(next->Position());
        at = next;
    }
    return route;
}

}  // namespace safar::testing
