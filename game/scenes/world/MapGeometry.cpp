#include "game/scenes/world/MapGeometry.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/core/Log.h"
#include "engine/math/Rotation.h"
#include "engine/render/MeshLibrary.h"
#include "game/scenes/world/MapMeshes.h"
#include "game/scenes/world/MapRandom.h"
#include "game/scenes/world/TerrainShaper.h"
#include "packages/railway/RailPath.h"

namespace game {
namespace {

using engine::Vector2;
using engine::Vector3;

constexpr float kProfileSpacing = 8.0f;     // m between the points of a levelled strip
constexpr float kMeshSpacing = 4.0f;        // m between the points a road mesh follows (one ground cell)
constexpr float kRoadGradeWindow = 160.0f;  // m over which a road evens out the hills
constexpr float kRailGradeWindow = 320.0f;  // m; railways climb more gently still
constexpr float kRailPinReach = 300.0f;     // m beyond a crossing's level stretch where the line eases back
constexpr float kCrossingLevelReach = 200.0f;  // m either side of a crossing where the line lies level
constexpr float kRouteSpacing = 30.0f;         // m at most between route waypoints
constexpr float kRoadLift = 0.06f;             // m the road surface floats over the ground it follows
constexpr float kRailLevel = 0.1f;             // m above the ground, where a train's wheels run
constexpr float kRailBand = 3.5f;              // m each side of a line's centre that a road must keep clear
constexpr float kLaneMark = 4.0f;  // m beyond a crossing's clearance where its lanes get a waypoint
constexpr float kSameCrossing = 1.0f;  // m; a road and a line that meet twice closer than this meet once
constexpr int kRoadPriority = 2, kPadPriority = 1, kRailPriority = 0;

Vector3 OnGround(const engine::HeightField& ground, Vector2 p, float lift = 0.0f) {
    return {p.x, ground.HeightAt(p.x, p.y) + lift, p.y};
}

// Where two segments cross, as fractions along each; nothing when they do not. A point just past an
// end still counts (rounding must not let a line slip between two segments of a road where it
// crosses the point they share); the caller merges the two finds of such a point.
bool Intersect(Vector2 a, Vector2 b, Vector2 c, Vector2 d, float& t, float& u) {
    constexpr float kEndSlack = 1e-4f;  // of a segment's length
    const Vector2 r = b - a, s = d - c;
    const float denominator = r.x * s.y - r.y * s.x;
    if (std::abs(denominator) < 1e-6f) return false;
    const Vector2 ac = c - a;
    t = (ac.x * s.y - ac.y * s.x) / denominator;
    u = (ac.x * r.y - ac.y * r.x) / denominator;
    return t >= -kEndSlack && t <= 1.0f + kEndSlack && u >= -kEndSlack && u <= 1.0f + kEndSlack;
}

// Linear interpolation in a table of rising distances, held at the end values outside it. With
// distances 0, 8, 16 and levels 10, 12, 11, a distance of 10 is a quarter into the second span and
// gives 11.75. Neither list may be empty, and both must have the same length.
float LevelAt(const std::vector<float>& along, const std::vector<float>& levels, float distance) {
    if (distance <= along.front()) return levels.front();
    for (std::size_t i = 1; i < along.size(); ++i) {
        if (along[i] >= distance) {
            const float span = along[i] - along[i - 1];
            const float t = span > 0.0f ? (distance - along[i - 1]) / span : 0.0f;
            return levels[i - 1] + (levels[i] - levels[i - 1]) * t;
        }
    }
    return levels.back();
}

// Running length at each point, one entry for each point of a line that has any, so it can be
// indexed together with the points and their levels.
std::vector<float> Along(const std::vector<Vector2>& line) {
    std::vector<float> along{0.0f};
    for (std::size_t i = 1; i < line.size(); ++i)
        along.push_back(along.back() + glm::distance(line[i - 1], line[i]));
    return along;
}

float SegmentDistance(Vector2 p, Vector2 a, Vector2 b) {
    const Vector2 ab = b - a;
    const float lengthSquared = glm::dot(ab, ab);
    // The nearest point is the projection onto the segment, clamped to its ends. A segment of no
    // length would divide by zero, so it is treated as the point a.
    const float t = lengthSquared > 0.0f ? std::clamp(glm::dot(p - a, ab) / lengthSquared, 0.0f, 1.0f) : 0.0f;
    return glm::distance(p, a + ab * t);
}

float LineDistance(Vector2 p, const std::vector<Vector2>& line) {
    // A line with fewer than two points has no segments and returns this huge distance, which the
    // tree tests read as clear.
    float best = 1e30f;
    for (std::size_t i = 1; i < line.size(); ++i)
        best = std::min(best, SegmentDistance(p, line[i - 1], line[i]));
    return best;
}

}  // namespace

// The height is read from the ground at the shifted point, not taken from centre, so places beside
// the road stand on the ground there. Offset goes toward the kerb, and ahead goes along travel.
Vector3 MapGeometry::Spot::At(const engine::HeightField& ground, float offset, float ahead) const {
    return OnGround(ground, Vector2(centre.x, centre.z) + Kerbward() * offset + travel * ahead);
}

engine::Quaternion MapGeometry::Spot::Facing() const {
    return engine::LookRotation({travel.x, 0.0f, travel.y});
}

MapGeometry::MapGeometry(const MapLayout& layout) : layout(layout), graph(layout) {}

std::shared_ptr<const MapGeometry> MapGeometry::Make(const MapLayout& layout) {
    auto geometry = std::shared_ptr<MapGeometry>(new MapGeometry(layout));
    MapGeometry& g = *geometry;
    const RoadGraph& graph = g.graph;
    TerrainShaper shaper(layout.terrain, layout.seed);

    // Node levels: the hills around each junction, so that roads meeting there meet level.
    std::vector<float> nodeLevels;
    for (const Vector2& n : graph.Nodes()) {
        float sum = 0.0f;
        const Vector2 around[] = {{0, 0}, {25, 0}, {-25, 0}, {0, 25}, {0, -25}};
        for (const Vector2& o : around) sum += shaper.HillHeight(n.x + o.x, n.y + o.y);
        nodeLevels.push_back(sum / 5.0f);
    }

    // Road strips and their levels.
    struct Profile {
        std::vector<Vector2> points;
        std::vector<float> along;
        std::vector<float> levels;
    };
    std::vector<Profile> roadProfiles;
    for (const RoadGraph::Road& road : graph.Roads()) {
        Profile p;
        p.points = Densify(road.points, kProfileSpacing);
        p.along = Along(p.points);
        p.levels = shaper.Profile(p.points, kRoadGradeWindow, nodeLevels[std::size_t(road.from)],
                                  nodeLevels[std::size_t(road.to)]);
        shaper.Add(
            TerrainShaper::Strip{p.points, p.levels, road.type.width * 0.5f + 2.0f, 14.0f, kRoadPriority});
        roadProfiles.push_back(std::move(p));
    }
    const auto roadLevel = [&](const RoadGraph::Location& at) {
        const Profile& p = roadProfiles[std::size_t(at.road)];
        return LevelAt(p.along, p.levels, at.distance);
    };

    // Railway lines: the trains' spline, then the level crossings where it meets a road.
    std::vector<Profile> railProfiles;
    for (std::size_t r = 0; r < layout.railways.size(); ++r) {
        std::vector<Vector3> controls;
        for (const Vector2& p : layout.railways[r].points) controls.push_back({p.x, 0.0f, p.y});
        const railway::RailPath spline(controls);
        Profile p;
        const int steps = std::max(1, int(std::ceil(spline.Length() / kMeshSpacing)));
        for (int s = 0; s <= steps; ++s) {
            const Vector3 at = spline.Sample(spline.Length() * float(s) / float(steps)).position;
            p.points.push_back({at.x, at.z});
        }
        p.along = Along(p.points);
        p.levels = shaper.Profile(p.points, kRailGradeWindow,
                                  shaper.HillHeight(p.points.front().x, p.points.front().y),
                                  shaper.HillHeight(p.points.back().x, p.points.back().y));
        for (std::size_t road = 0; road < graph.Roads().size(); ++road) {
            const Profile& rp = roadProfiles[road];
            for (std::size_t i = 1; i < rp.points.size(); ++i) {
                for (std::size_t k = 1; k < p.points.size(); ++k) {
                    float t = 0.0f, u = 0.0f;
                    if (!Intersect(rp.points[i - 1], rp.points[i], p.points[k - 1], p.points[k], t, u))
                        continue;
                    t = std::clamp(t, 0.0f, 1.0f);
                    u = std::clamp(u, 0.0f, 1.0f);
                    const Vector2 at = rp.points[i - 1] + (rp.points[i] - rp.points[i - 1]) * t;
                    // Where the line passes through a point the road's segments share (or the line's
                    // do), each segment finds it: one crossing there, not two sets of barriers.
                    const bool found = std::any_of(g.crossings.begin(), g.crossings.end(), [&](const Crossing& x) {
                        return x.road == int(road) && x.rail == int(r) &&
                               glm::distance(Vector2(x.centre.x, x.centre.z), at) < kSameCrossing;
                    });
                    if (found) continue;
                    Crossing c;
                    c.road = int(road);
                    c.rail = int(r);
                    c.railDistance = p.along[k - 1] + (p.along[k] - p.along[k - 1]) * u;
                    c.roadDirection = glm::normalize(rp.points[i] - rp.points[i - 1]);
                    c.railDirection = glm::normalize(p.points[k] - p.points[k - 1]);
                    c.roadWidth = graph.Roads()[road].type.width;
                    c.roadDistance = rp.along[i - 1] + (rp.along[i] - rp.along[i - 1]) * t;
                    const float sine = std::abs(c.roadDirection.x * c.railDirection.y -
                                                c.roadDirection.y * c.railDirection.x);
                    c.clearance = (kRailBand + 2.0f) / std::max(sine, 0.3f) + 1.0f;
                    const float level = rp.levels[i - 1] + (rp.levels[i] - rp.levels[i - 1]) * t;
                    c.centre = {at.x, level, at.y};
                    g.crossings.push_back(c);
                }
            }
        }
        // Level with each road it crosses, and level for a train's length either side (a crossing's
        // trigger is a straight box along the line), easing back into the line's own grade beyond.
        for (const Crossing& c : g.crossings) {
            if (c.rail != int(r)) continue;
            for (std::size_t i = 0; i < p.points.size(); ++i) {
                const float away = std::abs(p.along[i] - c.railDistance) - kCrossingLevelReach;
                const float weight = away <= 0.0f ? 1.0f : std::max(0.0f, 1.0f - away / kRailPinReach);
                p.levels[i] += (c.centre.y - p.levels[i]) * weight;
            }
        }
        shaper.Add(TerrainShaper::Strip{p.points, p.levels, 3.0f, 12.0f, kRailPriority});
        railProfiles.push_back(std::move(p));
    }

    // Places along the roads, with the pads levelled beside them.
    const auto spot = [&](const MapPlace& place) {
        Spot s;
        s.location = graph.Locate(place);
        const auto& type = graph.Roads()[std::size_t(s.location.road)].type;
        s.roadWidth = type.width;
        s.laneWidth = type.width / float(2 * type.lanesPerDirection);
        s.travel = place.side == MapSide::Left ? s.location.direction : -s.location.direction;
        s.centre = {s.location.position.x, roadLevel(s.location), s.location.position.y};
        return s;
    };
    std::vector<TerrainShaper::Pad> pads;
    const auto pad = [&](const Spot& s, float offset, float radius) {
        const Vector2 c = Vector2(s.centre.x, s.centre.z) + s.Kerbward() * offset;
        pads.push_back({c, radius, s.centre.y, 10.0f, kPadPriority});
    };
    for (const MapPlace& place : layout.tollPlazas) {
        g.tollPlazas.push_back(spot(place));
        pad(g.tollPlazas.back(), 0.0f, g.tollPlazas.back().roadWidth * 0.5f + 8.0f);
    }
    for (const MapPlace& place : layout.fuelStations) {
        g.fuelStations.push_back(spot(place));
        pad(g.fuelStations.back(), g.fuelStations.back().roadWidth * 0.5f + 10.0f, 13.0f);
    }
    if (layout.mapGate) g.mapGate = spot(*layout.mapGate);
    if (layout.monument) {
        g.monument = spot(layout.monument->place);
        pad(*g.monument, g.monument->roadWidth * 0.5f + 30.0f, 28.0f);
    }
    for (const MapMissionLayout& m : layout.missions) {
        Mission mission;
        mission.start = spot(m.start);
        pad(mission.start, BayOffset(mission.start.roadWidth), 7.0f);
        if (m.finish) {
            mission.finish = spot(*m.finish);
            pad(*mission.finish, BayOffset(mission.finish->roadWidth), 7.0f);
        }
        g.missions.push_back(std::move(mission));
    }
    for (const MapPlace& place : layout.spawns) g.spawns.push_back(spot(place));
    for (const auto& p : pads) shaper.Add(p);

    auto field = std::make_shared<engine::HeightField>(shaper.Shape());
    g.ground = field;
    const engine::HeightField& ground = *field;

    // Routes: once, by the shortest way over the roads, entry 0 at the start bay.
    for (std::size_t i = 0; i < g.missions.size(); ++i) {
        Mission& mission = g.missions[i];
        const Spot& to = mission.finish ? *mission.finish : *g.mapGate;
        // A closing leg starts in the kerb lane where the car arrives; the others at the start bay.
        const float startOffset = layout.missions[i].IsClosingLeg()
                                      ? mission.start.roadWidth * 0.5f - mission.start.laneWidth * 0.5f
                                      : BayOffset(mission.start.roadWidth);
        const Vector3 startBay = mission.start.At(ground, startOffset);
        const Vector3 endPoint = mission.finish ? to.At(ground, BayOffset(to.roadWidth)) : to.centre;
        auto path = graph.ShortestPath(mission.start.location, to.location);
        if (!path) {
            engine::Log::Warning(layout.name + ": mission " + std::to_string(i) +
                                 " has no road to its finish");
            path = std::vector<Vector2>{mission.start.location.position, to.location.position};
        }
        mission.routeLength = PolylineLength(*path);
        // Every junction and bend is a waypoint, so no leg of the drawn line cuts across a block.
        auto points = RoutePoints(*path, kRouteSpacing);
        points.front() = {startBay.x, startBay.z};
        points.back() = {endPoint.x, endPoint.z};
        for (const Vector2& p : points) mission.route.push_back(OnGround(ground, p));

        // The way to the pickup: the car comes up the kerb lane behind the bay.
        if (!layout.missions[i].IsClosingLeg()) {
            const float lane = mission.start.roadWidth * 0.5f - mission.start.laneWidth * 0.5f;
            const Vector3 spawn = mission.start.At(ground, lane, -kSpawnBehindBay);
            for (const Vector2& p : RoutePoints({{spawn.x, spawn.z}, {startBay.x, startBay.z}}, kRouteSpacing))
                mission.approach.push_back(OnGround(ground, p));
        }
    }

    // Meshes of the roads and railway lines, on the shaped ground.
    for (std::size_t r = 0; r < graph.Roads().size(); ++r) {
        const RoadGraph::Road& road = graph.Roads()[r];
        Road out;
        for (const Vector2& p : Densify(road.points, kMeshSpacing)) out.centre.push_back(OnGround(ground, p));
        out.surface = std::make_shared<engine::Mesh>(
            engine::MakeRoadStrip(out.centre, road.type.width, &ground, kRoadLift));
        out.marking = std::make_shared<engine::Mesh>(
            MapMeshes::Dashes(out.centre, 0.15f, 3.0f, 6.0f, ground, kRoadLift + 0.02f));
        std::vector<float> marks(road.distances.begin(), road.distances.end());
        const int steps = int(std::ceil(road.Length() / kLaneSpacing));
        for (int k = 1; k < steps; ++k) marks.push_back(road.Length() * float(k) / float(steps));
        for (const Crossing& x : g.crossings) {
            if (x.road != int(r)) continue;
            for (const float side : {-1.0f, 1.0f})
                marks.push_back(x.roadDistance + side * (x.clearance + kLaneMark));
        }
        for (float& d : marks) d = std::clamp(d, 0.0f, road.Length());
        std::sort(marks.begin(), marks.end());
        std::vector<float> kept;
        for (const float d : marks) {
            if (kept.empty() || d - kept.back() >= 1.0f) kept.push_back(d);
        }
        kept.back() = road.Length();  // the lane ends at the node, where the next road's lanes begin
        for (const float d : kept) out.laneLine.push_back(OnGround(ground, graph.Locate(int(r), d).position));
        g.roads.push_back(std::move(out));
    }
    for (const Profile& p : railProfiles) {
        Rail out;
        for (const Vector2& q : p.points) out.centre.push_back(OnGround(ground, q, kRailLevel));
        std::vector<Vector3> level;
        for (const Vector2& q : p.points) level.push_back(OnGround(ground, q));
        out.bed =
            std::make_shared<engine::Mesh>(engine::MakeRoadStrip(level, 3.4f, &ground, kRoadLift - 0.02f));
        out.rails = std::make_shared<engine::Mesh>(MapMeshes::Rails(level, 1.5f, ground));
        g.rails.push_back(std::move(out));
    }

    // Ground tiles, and one coarse mesh of the whole ground for the far level of detail.
    const int cells = ground.Columns() - 1;
    const int tile = layout.terrain.tileCells;
    for (int z = 0; z < cells; z += tile) {
        for (int x = 0; x < cells; x += tile) {
            // 64 tiles of 233 kB each: made again when drawn, not kept.
            g.tiles.push_back({MapMeshes::Remade([field = g.ground, x, z, tile] {
                return engine::MakeTerrainTile(*field, x, z, tile, tile);
            })});
        }
    }
    {
        constexpr int kCoarseStep = 8;  // fine cells per coarse cell
        const int columns = cells / kCoarseStep + 1;
        engine::HeightField coarse(columns, columns, ground.CellSize() * kCoarseStep, ground.Origin());
        for (int z = 0; z < columns; ++z) {
            for (int x = 0; x < columns; ++x)
                coarse.SetHeight(x, z, ground.GetHeight(x * kCoarseStep, z * kCoarseStep));
        }
        g.coarseGround = MapMeshes::DrawOnly(engine::MakeTerrain(coarse, 40.0f));
    }

    // Trees on a jittered grid, clear of everything built, batched by ground tile.
    {
        MapRandom random(layout.seed * 31ull + 7ull);
        constexpr float kSpacing = 48.0f;  // m
        const float half = layout.terrain.size * 0.5f - 30.0f;
        const float tileSize = ground.CellSize() * float(tile);
        const int tilesAcross = (cells + tile - 1) / tile;
        std::map<int, TreeBatch> batches;  // by tile, and apart round the monument
        for (float z = -half; z <= half; z += kSpacing) {
            for (float x = -half; x <= half; x += kSpacing) {
                const Vector2 p{x + random.Range(-18.0f, 18.0f), z + random.Range(-18.0f, 18.0f)};
                const float yaw = random.Range(0.0f, 360.0f), scale = random.Range(0.8f, 1.4f);
                if (random.Unit() > 0.55f) continue;
                if (layout.city) {
                    const auto& c = *layout.city;
                    const Vector2 lo = c.origin - Vector2(40.0f);
                    const Vector2 hi =
                        c.origin + Vector2(float(c.columns), float(c.rows)) * c.block + Vector2(40.0f);
                    if (p.x > lo.x && p.y > lo.y && p.x < hi.x && p.y < hi.y) continue;
                }
                bool clear = true;
                for (std::size_t r = 0; r < roadProfiles.size() && clear; ++r) {
                    clear =
                        LineDistance(p, roadProfiles[r].points) > graph.Roads()[r].type.width * 0.5f + 10.0f;
                }
                for (std::size_t r = 0; r < railProfiles.size() && clear; ++r) {
                    clear = LineDistance(p, railProfiles[r].points) > 10.0f;
                }
                for (std::size_t k = 0; k < pads.size() && clear; ++k) {
                    clear = glm::distance(p, pads[k].centre) > pads[k].radius + 8.0f;
                }
                if (!clear) continue;
                const bool near =
                    g.monument && glm::distance(p, Vector2(g.monument->centre.x, g.monument->centre.z)) <
                                      kMonumentSurroundings;
                const int tx = std::clamp(int((p.x - ground.Origin().x) / tileSize), 0, tilesAcross - 1);
                const int tz = std::clamp(int((p.y - ground.Origin().z) / tileSize), 0, tilesAcross - 1);
                TreeBatch& batch = batches[(tz * tilesAcross + tx) * 2 + (near ? 1 : 0)];
                batch.nearMonument = near;
                batch.trees.push_back({OnGround(ground, p), yaw, scale});
            }
        }
        for (auto& [key, batch] : batches) {
            std::vector<Vector3> feet;
            std::vector<float> yaws, scales;
            for (const Tree& t : batch.trees) {
                feet.push_back(t.foot);
                yaws.push_back(t.yaw);
                scales.push_back(t.scale);
            }
            // Made again when drawn, like the ground's tiles: most batches are out of sight.
            batch.mesh = MapMeshes::Remade([feet = std::move(feet), yaws = std::move(yaws), scales = std::move(scales)] {
                return MapMeshes::Forest(feet, yaws, scales);
            });
            g.trees.push_back(std::move(batch));
        }
    }
    // The city's lamps keep out of the way of every place a car pulls off the street.
    std::vector<Vector2> keepClear;
    const auto keep = [&](const Spot& s) {
        const Vector3 kerb = s.At(ground, BayOffset(s.roadWidth));
        keepClear.emplace_back(kerb.x, kerb.z);
    };
    for (const Mission& m : g.missions) {
        keep(m.start);
        if (m.finish) keep(*m.finish);
    }
    for (const auto* spots : {&g.fuelStations, &g.tollPlazas, &g.spawns})
        for (const Spot& s : *spots) keep(s);
    for (const auto& s : {g.mapGate, g.monument})
        if (s) keep(*s);
    g.city = CityPlan::Plan(layout, ground, keepClear);
    return geometry;
}

}  // namespace game
