#pragma once
// The scene-free half of a map build (MapBuilder::Prepare): the shaped ground, the roads and railway
// lines at ground level with their meshes, the level crossings, the places of the facilities, spawn
// points and missions, and each mission's route. Plain data, made once and shared by the builds.

#include <memory>
#include <optional>
#include <vector>

#include "engine/math/MathTypes.h"
#include "engine/render/HeightField.h"
#include "engine/render/Mesh.h"
#include "game/scenes/world/CityPlan.h"
#include "game/scenes/world/MapLayout.h"
#include "game/scenes/world/RoadGraph.h"

namespace game {

class MapGeometry {
public:
    // A place beside or on a road, resolved.
    struct Spot {
        RoadGraph::Location location;  // on the centre line
        engine::Vector3 centre{0.0f};  // the centre line point at ground level
        // The way a car drives past this spot in the lane on the spot's side (left-hand traffic: the
        // road's own direction for a place on its left, the other way for one on its right).
        engine::Vector2 travel{0.0f, 1.0f};
        engine::Vector2 Kerbward() const { return {-travel.y, travel.x}; }  // the left of travel
        float roadWidth = 8.0f;
        float laneWidth = 4.0f;
        // A point offset metres toward the spot's kerb side and ahead metres along travel, on the ground.
        engine::Vector3 At(const engine::HeightField& ground, float offset, float ahead = 0.0f) const;
        engine::Quaternion Facing() const;  // looking along travel
    };

    struct Road {
        std::vector<engine::Vector3> centre;  // at ground level, densified
        std::shared_ptr<const engine::Mesh> surface;
        std::shared_ptr<const engine::Mesh> marking;  // the dashed centre line of a two-way road
        // The sparser centre line the traffic lanes follow: a point at least every kLaneSpacing metres,
        // at every bend, and where the road is clear of a railway line on both sides of a crossing (so
        // that a lane has a waypoint right there to close).
        std::vector<engine::Vector3> laneLine;
    };
    static constexpr float kLaneSpacing = 30.0f;  // m

    struct Rail {
        std::vector<engine::Vector3> centre;  // rail level, in the trains' direction, densified
        std::shared_ptr<const engine::Mesh> bed;
        std::shared_ptr<const engine::Mesh> rails;
    };

    struct Crossing {
        engine::Vector3 centre{0.0f};
        int road = 0;
        int rail = 0;
        float railDistance = 0.0f;  // m along the rail from its start
        engine::Vector2 roadDirection{0.0f, 1.0f};
        engine::Vector2 railDirection{1.0f, 0.0f};
        float roadWidth = 8.0f;
        float roadDistance = 0.0f;  // m along the road from its start
        // m along the road either side of the crossing point before it is clear of the line's bed.
        float clearance = 6.0f;
    };

    struct Mission {
        Spot start;
        std::optional<Spot> finish;  // none for a leg that ends at the map gate
        std::vector<engine::Vector3> route;
        float routeLength = 0.0f;
        // From where the car starts to the start bay; empty for a closing leg, which starts there.
        std::vector<engine::Vector3> approach;
    };
    // m before its start bay, in the kerb lane, that a mission's car starts: the player drives up to it.
    static constexpr float kSpawnBehindBay = 35.0f;

    struct Tile {
        std::shared_ptr<const engine::Mesh> mesh;
    };

    static std::shared_ptr<const MapGeometry> Make(const MapLayout& layout);

    // The distance of a bay's centre from the centre line: beside the kerb, clear of the lanes.
    static float BayOffset(float roadWidth) { return roadWidth * 0.5f + 3.5f; }

    MapLayout layout;
    RoadGraph graph;
    std::shared_ptr<const engine::HeightField> ground;
    std::vector<Tile> tiles;
    std::shared_ptr<const engine::Mesh> coarseGround;  // the whole ground in large cells
    std::vector<Road> roads;                           // as graph.Roads()
    std::vector<Rail> rails;                           // as layout.railways
    std::vector<Crossing> crossings;
    std::vector<Spot> tollPlazas;
    std::vector<Spot> fuelStations;
    std::vector<Mission> missions;
    std::vector<Spot> spawns;  // ten, from layout.spawns
    std::optional<Spot> mapGate;
    std::optional<Spot> monument;
    // Trees outside the city, clear of roads, rails and pads, drawn a batch per ground tile (one
    // mesh: trunks in sub-mesh 0, crowns in sub-mesh 1). Batches round the monument are kept apart,
    // since its show hides them.
    struct Tree {
        engine::Vector3 foot{0.0f};
        float yaw = 0.0f;    // degrees
        float scale = 1.0f;  // of the standard tree (its trunk is 3 m)
    };
    struct TreeBatch {
        std::vector<Tree> trees;
        std::shared_ptr<const engine::Mesh> mesh;
        bool nearMonument = false;
    };
    std::vector<TreeBatch> trees;
    std::vector<CityBlock> city;  // the blocks between the city's streets, with their buildings
    static constexpr float kMonumentSurroundings = 320.0f;  // m: the trees within it are a part of their own

private:
    explicit MapGeometry(const MapLayout& layout);
};

}  // namespace game
