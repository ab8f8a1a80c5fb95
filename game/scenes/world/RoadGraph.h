#pragma once
// The roads of a layout as a graph: nodes where roads meet, each road a polyline in the level plane
// from its first node to its last. It finds places along roads and the shortest way between two
// places over the roads (Dijkstra over the nodes; a car may turn at any node and set off either way
// from where it stands).

#include <optional>
#include <string>
#include <vector>

#include "engine/math/MathTypes.h"
#include "game/scenes/world/MapLayout.h"

namespace game {

class RoadGraph {
public:
    struct Road {
        std::string id;
        int from = 0;  // node indices
        int to = 0;
        MapRoadType type;
        std::vector<engine::Vector2> points;  // (x, z), first node to last
        std::vector<float> distances;         // m from the start to each point
        float Length() const { return distances.back(); }
    };

    struct Location {
        int road = -1;
        float distance = 0.0f;                  // m from the road's start
        engine::Vector2 position{0.0f};         // on the centre line
        engine::Vector2 direction{0.0f, 1.0f};  // unit, from the road's start toward its end
        engine::Vector2 Left() const { return {-direction.y, direction.x}; }
    };

    // The layout must be one that LoadMapLayout accepted (every road between known nodes).
    explicit RoadGraph(const MapLayout& layout);

    const std::vector<Road>& Roads() const { return roads; }
    const std::vector<engine::Vector2>& Nodes() const { return nodes; }
    int FindRoad(const std::string& id) const;

    Location Locate(int road, float distance) const;
    // The place's point on the centre line (its side is the caller's to apply).
    Location Locate(const MapPlace& place) const;
    // The centre line between two distances of one road, in the order given (either way).
    std::vector<engine::Vector2> Section(int road, float fromDistance, float toDistance) const;
    // The centre line along the shortest way over the roads from a to b, starting at a's point and
    // ending at b's; nothing when no road leads from one to the other.
    std::optional<std::vector<engine::Vector2>> ShortestPath(const Location& a, const Location& b) const;

private:
    std::vector<engine::Vector2> nodes;
    std::vector<Road> roads;
};

// Points along a polyline at most spacing metres apart (its own points kept).
std::vector<engine::Vector2> Densify(const std::vector<engine::Vector2>& line, float spacing);
// A route's waypoints along a polyline: every point of the line (its junctions and bends) and, between
// two of them, evenly spread points at most spacing metres apart; a point repeating the one before it
// (where two roads of a path meet) is left out.
std::vector<engine::Vector2> RoutePoints(const std::vector<engine::Vector2>& line, float spacing);
float PolylineLength(const std::vector<engine::Vector2>& line);

}  // namespace game
