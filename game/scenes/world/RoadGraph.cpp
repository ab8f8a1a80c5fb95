/*
 * Turns a map layout into indexed nodes and measured polylines, then answers questions of place
 * and route from them. The constructor fills both lists, and the other methods only read them. A
 * position on a road is given as metres from its start: Locate turns that into a point and a
 * direction, Section cuts a stretch out using Locate for its two ends, and ShortestPath strings
 * sections together. The free functions at the end work on plain polylines, such as the paths
 * returned here.
 */
#include "game/scenes/world/RoadGraph.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>
#include <map>

namespace game {

using engine::Vector2;

RoadGraph::RoadGraph(const MapLayout& layout) {
    std::map<std::string, int> index;
    for (const auto& [id, at] : layout.nodes) {
        // Nodes and roads name each other by position in these vectors, so a node's index is its
        // place in the layout's order.
        index[id] = int(nodes.size());
        nodes.push_back(at);
    }
    for (const MapRoad& source : layout.roads) {
        Road road;
        road.id = source.id;
        // at() throws on an unknown node or road type instead of storing a bad index.
        road.from = index.at(source.from);
        road.to = index.at(source.to);
        road.type = layout.roadTypes.at(source.type);
        road.points.push_back(nodes[std::size_t(road.from)]);
        for (const Vector2& p : source.via) road.points.push_back(p);
        road.points.push_back(nodes[std::size_t(road.to)]);
        // Bends on top of each other would give a segment of no direction.
        road.points.erase(
            std::unique(road.points.begin(), road.points.end(),
                        [](const Vector2& a, const Vector2& b) { return glm::distance(a, b) < 0.01f; }),
            road.points.end());
        // The pass above can leave a single point. A second one 1 cm away keeps at least one
        // segment, which Locate needs for its direction.
        if (road.points.size() < 2) road.points.push_back(road.points.front() + Vector2(0.0f, 0.01f));
        // Running totals, one for each point: legs of 10 m and 15 m give 0, 10, 25, and the last
        // is the road's length.
        road.distances.push_back(0.0f);
        for (std::size_t i = 1; i < road.points.size(); ++i) {
            road.distances.push_back(road.distances.back() +
                                     glm::distance(road.points[i - 1], road.points[i]));
        }
        roads.push_back(std::move(road));
    }
}

int RoadGraph::FindRoad(const std::string& id) const {
    for (std::size_t i = 0; i < roads.size(); ++i) {
        if (roads[i].id == id) return int(i);
    }
    return -1;
}

RoadGraph::Location RoadGraph::Locate(int roadIndex, float distance) const {
    const Road& road = roads.at(std::size_t(roadIndex));
    // Out-of-range distances stop at the road's ends.
    distance = std::clamp(distance, 0.0f, road.Length());
    // Finds the segment by its end point; a distance exactly on a bend stays with the segment
    // before it. With distances 0, 10, 25, a distance of 16 gives segment 2 and t = 6 / 15 = 0.4.
    std::size_t segment = 1;
    while (segment + 1 < road.points.size() && road.distances[segment] < distance) ++segment;
    const Vector2 a = road.points[segment - 1], b = road.points[segment];
    const float span = road.distances[segment] - road.distances[segment - 1];
    const float t = span > 0.0f ? (distance - road.distances[segment - 1]) / span : 0.0f;
    Location at;
    at.road = roadIndex;
    at.distance = distance;
    at.position = a + (b - a) * t;
    at.direction = glm::normalize(b - a);
    return at;
}

RoadGraph::Location RoadGraph::Locate(const MapPlace& place) const {
    const int road = FindRoad(place.road);
    assert(road >= 0 && "places name roads the loader checked");
    // The place is a fraction of the road: 0.25 on a 200 m road is 50 m.
    return Locate(road, place.at * roads[std::size_t(road)].Length());
}

std::vector<Vector2> RoadGraph::Section(int roadIndex, float fromDistance, float toDistance) const {
    const Road& road = roads.at(std::size_t(roadIndex));
    // Both ends are added even when they coincide, so the result has at least two points;
    // ShortestPath relies on this when it drops the first.
    std::vector<Vector2> out{Locate(roadIndex, fromDistance).position};
    if (fromDistance <= toDistance) {
        for (std::size_t i = 0; i < road.points.size(); ++i) {
            // Strict comparisons keep a bend lying exactly on an end from appearing twice.
            if (road.distances[i] > fromDistance && road.distances[i] < toDistance)
                out.push_back(road.points[i]);
        }
    } else {
        for (std::size_t i = road.points.size(); i-- > 0;) {
            if (road.distances[i] < fromDistance && road.distances[i] > toDistance)
                out.push_back(road.points[i]);
        }
    }
    out.push_back(Locate(roadIndex, toDistance).position);
    return out;
}

std::optional<std::vector<Vector2>> RoadGraph::ShortestPath(const Location& a, const Location& b) const {
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    const Road& startRoad = roads.at(std::size_t(a.road));
    const Road& endRoad = roads.at(std::size_t(b.road));
    const std::size_t n = nodes.size();
    std::vector<float> cost(n, kInfinity);
    std::vector<int> viaRoad(n, -1);  // the road that reached each node; -1 for the start road
    std::vector<bool> done(n, false);
    // The search starts from both ends of the start road, each at the cost of driving there from
    // a. The min matters when both ends are the same node.
    cost[std::size_t(startRoad.from)] = a.distance;
    cost[std::size_t(startRoad.to)] =
        std::min(cost[std::size_t(startRoad.to)], startRoad.Length() - a.distance);
    for (;;) {
        int best = -1;
        for (std::size_t i = 0; i < n; ++i) {
            if (!done[i] && cost[i] < kInfinity && (best < 0 || cost[i] < cost[std::size_t(best)]))
                best = int(i);
        }
        // The nodes left, if any, cannot be reached.
        if (best < 0) break;
        done[std::size_t(best)] = true;
        for (std::size_t r = 0; r < roads.size(); ++r) {
            const Road& road = roads[r];
            if (road.from != best && road.to != best) continue;
            const int other = road.from == best ? road.to : road.from;
            const float through = cost[std::size_t(best)] + road.Length();
            if (through < cost[std::size_t(other)]) {
                cost[std::size_t(other)] = through;
                // The road is stored, not the previous node, because two nodes may be joined by
                // several roads.
                viaRoad[std::size_t(other)] = int(r);
            }
        }
    }
    // Leave toward b from whichever end of its road is nearer; on one road, straight along it too.
    const float fromStartEnd = cost[std::size_t(endRoad.from)] + b.distance;
    const float fromFinishEnd = cost[std::size_t(endRoad.to)] + endRoad.Length() - b.distance;
    float best = std::min(fromStartEnd, fromFinishEnd);
    // Going round can beat staying on the road: from 5 m to 95 m of a 100 m road is 90 m, but with
    // a 20 m road joining its ends it is 5 + 20 + 5 = 30 m.
    const bool direct = a.road == b.road && std::abs(a.distance - b.distance) <= best;
    if (direct) return Section(a.road, a.distance, b.distance);
    if (!(best < kInfinity)) return std::nullopt;
    const int lastNode = fromStartEnd <= fromFinishEnd ? endRoad.from : endRoad.to;

    // Walk back from the last node to the start road, then lay the sections out forward.
    std::vector<int> chain;  // roads from the first node to the last, in reverse
    std::vector<int> chainNodes{lastNode};
    // Stops at a node still marked -1, an end of the start road reached directly from a.
    // Afterwards chain[k] leads from chainNodes[k + 1] to chainNodes[k].
    for (int node = lastNode; viaRoad[std::size_t(node)] >= 0;) {
        const Road& road = roads[std::size_t(viaRoad[std::size_t(node)])];
        chain.push_back(viaRoad[std::size_t(node)]);
        node = road.from == node ? road.to : road.from;
        chainNodes.push_back(node);
    }
    const int firstNode = chainNodes.back();
    std::vector<Vector2> path =
        Section(a.road, a.distance, firstNode == startRoad.from ? 0.0f : startRoad.Length());
    for (std::size_t k = chain.size(); k-- > 0;) {
        const Road& road = roads[std::size_t(chain[k])];
        const int enter = chainNodes[k + 1];
        const auto part = road.from == enter ? Section(chain[k], 0.0f, road.Length())
                                             : Section(chain[k], road.Length(), 0.0f);
        // Each section begins where the path already ends, so its first point is skipped.
        path.insert(path.end(), part.begin() + 1, part.end());
    }
    const auto last = Section(b.road, lastNode == endRoad.from ? 0.0f : endRoad.Length(), b.distance);
    path.insert(path.end(), last.begin() + 1, last.end());
    return path;
}

std::vector<Vector2> Densify(const std::vector<Vector2>& line, float spacing) {
    std::vector<Vector2> out;
    if (line.empty()) return out;
    out.push_back(line.front());
    for (std::size_t i = 1; i < line.size(); ++i) {
        const float length = glm::distance(line[i - 1], line[i]);
        // Rounding up keeps the gaps within spacing, which must be above zero: 25 m at 10 m gives
        // 3 steps of about 8.33 m. At least one step keeps the end of a zero-length segment.
        const int steps = std::max(1, int(std::ceil(length / spacing)));
        for (int s = 1; s <= steps; ++s)
            out.push_back(line[i - 1] + (line[i] - line[i - 1]) * (float(s) / float(steps)));
    }
    return out;
}

std::vector<Vector2> RoutePoints(const std::vector<Vector2>& line, float spacing) {
    constexpr float kSamePoint = 0.01f;  // m
    std::vector<Vector2> out;
    for (const Vector2& p : Densify(line, spacing)) {
        // Compares with the last point kept, so a run of tiny steps cannot slip through one by
        // one.
        if (out.empty() || glm::distance(out.back(), p) > kSamePoint) out.push_back(p);
    }
    return out;
}

float PolylineLength(const std::vector<Vector2>& line) {
    float total = 0.0f;
    // An empty line or a single point has length 0.
    for (std::size_t i = 1; i < line.size(); ++i) total += glm::distance(line[i - 1], line[i]);
    return total;
}

}  // namespace game
