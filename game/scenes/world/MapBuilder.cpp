/*
 * Turns a map layout into a filled scene in two stages: geometry prepared from the layout alone,
 * which PrepareFile caches by path, then a build that creates the entities from it. Build passes
 * one context through a run of builders; those here hang their entities under the map's root and
 * record in the MapWorld what must be reached afterwards. Their order matters where one fills what
 * another reads, as BuildTraffic does with the context's roadLanes. Graph roads, prepared roads,
 * lanes and road lines are matched by index, so no list may skip a road.
 */
#include "game/scenes/world/MapBuilder.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>

#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/math/Rotation.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/TerrainCollider.h"
#include "engine/render/Light.h"
#include "engine/render/LodGroup.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Shader.h"
#include "game/scenes/world/MapBuildContext.h"
#include "game/scenes/world/MapCareer.h"
#include "game/scenes/world/MapCity.h"
#include "game/scenes/world/MapFacilities.h"
#include "game/scenes/world/MapGeometry.h"
#include "game/scenes/world/MapMonument.h"
#include "game/scenes/world/MapProps.h"
#include "packages/traffic/RoadLanes.h"
#include "packages/traffic/TrafficManager.h"
#include "packages/traffic/TrafficNetwork.h"

namespace game {
namespace {

using engine::Entity;
using engine::Vector2;
using engine::Vector3;

constexpr float kSpawnLift = 0.5f;        // m above the road: the car drops onto its wheels
constexpr float kWallHeight = 30.0f;      // m, the invisible walls at the edge of the ground

void BuildSky(MapBuildContext& c) {
    Entity& sun = c.Place("Sun", c.root, {0.0f, 300.0f, 0.0f}, engine::Euler(50.0f, -35.0f, 0.0f));
    auto& light = sun.AddComponent<engine::Light>(engine::LightType::Directional);
    light.SetColor({1.0f, 0.96f, 0.88f, 1.0f});
    light.SetIntensity(1.1f);
    light.SetShadows(engine::LightShadows::Soft);
    // The same light goes to the world and, below, to the render settings; code that replaces the
    // sun has to change both.
    c.world.sun = &light;
    auto sky = std::make_shared<engine::Material>(engine::Shader::Find(engine::Shader::kSkyboxProcedural),
                                                  "Day Sky");
    sky->SetColor("_SkyTint", {0.45f, 0.6f, 0.85f, 1.0f});
    c.world.daySky = sky;
    auto& settings = c.scene.System<engine::RenderSettings>();
    settings.SetSkybox(sky);
    settings.sun = &light;
}

void BuildGround(MapBuildContext& c) {
    const engine::HeightField& field = c.Ground();
    Entity& terrain = c.Group("Terrain");
    c.world.terrain = &terrain;
    c.world.heightField = c.geometry.ground;
    // The collider's grid carries no origin, so the entity's position supplies it. The tiles and
    // the coarse mesh hang on unplaced entities, so their vertices must already be in map
    // coordinates.
    Entity& physical = c.Place("TerrainCollider", terrain, field.Origin());
    engine::TerrainCollider::Grid grid{field.Columns(), field.Rows(), field.CellSize(), field.Heights()};
    physical.AddComponent<engine::TerrainCollider>(std::move(grid));

    // Near: the tiles, each culled on its own by the view distance; far: one coarse mesh.
    engine::LodLevel near{0.02f, {}};
    for (std::size_t i = 0; i < c.geometry.tiles.size(); ++i) {
        Entity& tile = c.Group("Tile " + std::to_string(i), &terrain);
        near.renderers.emplace_back(
            &tile.AddComponent<engine::MeshRenderer>(c.geometry.tiles[i].mesh, c.assets.ground));
    }
    engine::LodLevel far{0.0f, {}};
    Entity& coarse = c.Group("Coarse", &terrain);
    auto& coarseRenderer =
        coarse.AddComponent<engine::MeshRenderer>(c.geometry.coarseGround, c.assets.ground);
    coarseRenderer.SetCastsShadows(false);
    far.renderers.emplace_back(&coarseRenderer);
    terrain.AddComponent<engine::LodGroup>().SetLevels({std::move(near), std::move(far)});

    // Walls round the edge keep cars on the ground.
    Entity& walls = c.Group("Edge", &terrain);
    // Width serves for both axes, so the field is taken to be square.
    const float half = field.Width() * 0.5f;
    const Vector3 centre = field.Origin() + Vector3(half, 0.0f, half);
    for (int side = 0; side < 4; ++side) {
        const bool alongX = side < 2;
        const float sign = side % 2 == 0 ? 1.0f : -1.0f;
        // Each wall is 2 m thick and centred 1 m outside the edge, so its inner face lies on the
        // edge itself. With a 1000 m field the centre is 501 m out and the wall 1004 m long, so
        // its ends reach 502 m, level with the outer faces of its neighbours, and the corners are
        // closed.
        const Vector3 at = centre + (alongX ? Vector3(0.0f, 0.0f, sign * (half + 1.0f))
                                            : Vector3(sign * (half + 1.0f), 0.0f, 0.0f));
        const Vector3 size = alongX ? Vector3(field.Width() + 4.0f, 200.0f, 2.0f)
                                    : Vector3(2.0f, 200.0f, field.Width() + 4.0f);
        // kWallHeight raises the box's centre, not its top: the 200 m box spans from 70 m below
        // the field's origin to 130 m above it.
        c.Blocker("Wall " + std::to_string(side), walls, at + Vector3(0.0f, kWallHeight, 0.0f),
                  engine::kQuaternionIdentity, size);
    }
}

void BuildRoads(MapBuildContext& c) {
    Entity& roads = c.Group("Roads");
    const auto& graphRoads = c.geometry.graph.Roads();
    for (std::size_t r = 0; r < graphRoads.size(); ++r) {
        const MapGeometry::Road& road = c.geometry.roads[r];
        Entity& e = c.Group("Road " + graphRoads[r].id, &roads);
        e.AddComponent<engine::MeshRenderer>(road.surface, c.assets.asphalt).SetCastsShadows(false);
        // Collision uses the very triangles that are drawn, so wheels meet the surface the player
        // sees.
        e.AddComponent<engine::MeshCollider>(road.surface->Positions(), road.surface->Indices());
        // A road's marking mesh may be empty; such a road gets no marking entity.
        if (road.marking->VertexCount() > 0) {
            c.Group("Marking", &e)
                .AddComponent<engine::MeshRenderer>(road.marking, c.assets.marking)
                .SetCastsShadows(false);
        }
        c.world.roadLines.push_back(road.centre);
    }
}

void BuildTraffic(MapBuildContext& c) {
    Entity& e = c.Group("Traffic");
    auto& network = e.AddComponent<traffic::TrafficNetwork>();
    const auto& graphRoads = c.geometry.graph.Roads();
    float widest = 0.0f;
    for (std::size_t r = 0; r < graphRoads.size(); ++r) {
        const MapRoadType& type = graphRoads[r].type;
        widest = std::max(widest, type.width);
        std::vector<traffic::TrafficLane*> lanes;
        for (const auto& line :
             traffic::LeftHandLanes(c.geometry.roads[r].laneLine, type.width, type.lanesPerDirection)) {
            // AddLane can return null, and such a line is left out of the road's list.
            if (auto* lane = network.AddLane(line, type.speedLimitKmh, MapGeometry::kLaneSpacing))
                lanes.push_back(lane);
        }
        // Pushed even when the road has no lanes, so that the index in roadLanes stays the road's
        // index.
        c.roadLanes.push_back(std::move(lanes));
    }
    // Lane ends meet the lane starts of the next road about a road's width away at a junction.
    network.ConnectEnds(widest + 2.0f);
    traffic::TrafficManager::Settings settings;
    settings.carCount = c.geometry.layout.trafficCars;
    // A layout seed of 0 becomes 1 for the traffic only; the world still reports 0.
    settings.seed = c.geometry.layout.seed == 0 ? 1u : c.geometry.layout.seed;
    settings.carLayer = MapLayers::kTraffic;
    auto& manager = e.AddComponent<traffic::TrafficManager>(settings);
    manager.SetNetwork(&network);
    c.world.trafficNetwork = &network;
    c.world.trafficManager = &manager;
}

// A batch of trees: one mesh, and a trunk-sized box for each tree so that cars do not pass through.
void BuildTrees(MapBuildContext& c, Entity& group, const MapGeometry::TreeBatch& batch) {
    constexpr float kTrunk = 3.0f;  // m, the standard tree's trunk
    Entity& trees = c.Group("Trees " + std::to_string(group.GetTransform().ChildCount()), &group);
    // The batch mesh has two sub-meshes, trunk first and crown second, and the material list must
    // keep that order.
    trees.AddComponent<engine::MeshRenderer>(batch.mesh, c.assets.trunk)
        .SetSharedMaterials({c.assets.trunk, c.assets.crown});
    for (const MapGeometry::Tree& t : batch.trees) {
        // Only the height follows the tree's scale; the box stays 0.5 m wide. Its centre is half
        // its height above the foot: at scale 1.2 the box is 3.6 m high and centred 1.8 m up.
        trees.AddComponent<engine::BoxCollider>(Vector3(0.5f, kTrunk * t.scale, 0.5f))
            .SetCentre(t.foot + Vector3(0.0f, kTrunk * t.scale * 0.5f, 0.0f));
    }
}

void BuildSpawnPoints(MapBuildContext& c) {
    Entity& group = c.Group("SpawnPoints");
    const auto& missions = c.geometry.layout.missions;
    // One point is made for every mission number, whatever the map offers, so a missionNo can
    // index spawnPoints directly. A free ride therefore needs kMissionNumbers entries in the
    // prepared spawns.
    for (int k = 0; k < MapLayout::kMissionNumbers; ++k) {
        // A career drive starts at its mission's bay; a free ride, and a missionNo the map has no
        // mission for, at the map's spawn place.
        const bool hasMission = c.options.career && k < int(missions.size());
        const MapGeometry::Spot& spot =
            hasMission ? c.geometry.missions[std::size_t(k)].start : c.geometry.spawns[std::size_t(k)];
        // A mission's car comes up behind its bay; a closing leg starts where the car arrives.
        const bool behindBay = hasMission && !missions[std::size_t(k)].IsClosingLeg();
        // From the road's middle to the middle of its outermost lane: a 7 m road with 3.5 m lanes
        // gives 3.5 - 1.75 = 1.75 m.
        const float laneOffset = spot.roadWidth * 0.5f - spot.laneWidth * 0.5f;
        const Vector3 at = spot.At(c.Ground(), laneOffset, behindBay ? -MapGeometry::kSpawnBehindBay : 0.0f);
        c.world.spawnPoints.emplace_back(&c.Place("Spawn " + std::to_string(k), group,
                                                  at + Vector3(0.0f, kSpawnLift, 0.0f), spot.Facing()));
    }
}

}  // namespace

std::shared_ptr<const MapGeometry> MapBuilder::Prepare(const MapLayout& layout) {
    return MapGeometry::Make(layout);
}

// Returns the cached geometry when the path was prepared before, without reading the file again,
// so later edits to it go unseen during the run. A failed load returns null and is not cached, so
// the next call tries again.
std::shared_ptr<const MapGeometry> MapBuilder::PrepareFile(const std::string& path, std::string& error) {
    static std::mutex mutex;
    static std::map<std::string, std::shared_ptr<const MapGeometry>> prepared;
    {
        const std::lock_guard lock(mutex);
        if (auto it = prepared.find(path); it != prepared.end()) return it->second;
    }
    // Prepared outside the lock: two maps may be prepared at once on two workers.
    const auto layout = LoadMapLayout(path, error);
    if (!layout) return nullptr;
    auto geometry = Prepare(*layout);
    const std::lock_guard lock(mutex);
    // If another worker stored the same path meanwhile, emplace keeps that entry and this result
    // is dropped, so all callers share one geometry.
    return prepared.emplace(path, std::move(geometry)).first->second;
}

MapWorld MapBuilder::Build(engine::Scene& scene, const MapLayout& layout, const Options& options) {
    // The prepared geometry may be freed as soon as this call returns, so nothing built may keep a
    // reference into it; shared parts must be held by their own pointers.
    return Build(scene, *Prepare(layout), options);
}

MapWorld MapBuilder::Build(engine::Scene& scene, const MapGeometry& geometry, const Options& options) {
    MapWorld world;
    world.name = geometry.layout.name;
    world.seed = geometry.layout.seed;
    scene.BeginConstruction();
    Entity& root = scene.CreateEntity(geometry.layout.name);
    world.root = &root;
    // The context refers to the local world and root, so it must not outlive this call.
    MapBuildContext c{scene, geometry, options, MapAssets{}, world, root, {}};
    BuildSky(c);
    BuildGround(c);
    BuildRoads(c);
    // Comes after the roads and before the remaining builders, so that roadLanes is complete for
    // whichever of them needs lanes.
    BuildTraffic(c);
    MapCity::Build(c);
    Entity& trees = c.Group("Trees");
    // On a map with a monument, the trees round it are the part of the ground its show hides.
    Entity* part = geometry.monument ? &c.Group("TerrainPart") : nullptr;
    for (const MapGeometry::TreeBatch& batch : geometry.trees)
        BuildTrees(c, batch.nearMonument && part ? *part : trees, batch);
    MapFacilities::Build(c);
    if (part) {
        // Recorded first, so that it is already in the world that MapMonument::Build receives.
        world.laserShow.terrainPart = part;
        MapMonument::Build(c);
    }
    MapProps::Build(c);
    BuildSpawnPoints(c);
    if (options.career) MapCareer::Build(c);
    scene.EndConstruction();
    return world;
}

}  // namespace game
