// A car let go on the maps' straight roads: with the wheel straight it keeps to its lane. The roads
// are triangle meshes laid over the ground, so their build (level across, no seams to catch a
// wheel) matters here as much as the car.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/math/Rotation.h"
#include "engine/math/Scalar.h"
#include "engine/physics/PhysicsWorld.h"
#include "packages/vehicle/CarBuilder.h"
#include "packages/vehicle/VehicleController.h"
#include "tests/unit/game/scenes/world/MapTestContext.h"

namespace {

using engine::Vector2;
using engine::Vector3;

constexpr float kDriven = 200.0f;   // m from a standstill
constexpr float kRunNeeded = 260.0f;  // m of straight road: the drive and room to start
constexpr float kKeepAway = 40.0f;  // m from crossings, toll plazas and the gate, which may stop a car

struct StraightRun {
    Vector3 from{0.0f};
    Vector2 direction{0.0f, 1.0f};
    float laneOffset = 2.0f;  // m left of the centre line: the middle of the kerb-side half
};

Vector2 Flat(const Vector3& v) {
    return {v.x, v.z};
}

// Stretches of the centre lines that keep their heading within a degree for kRunNeeded metres, one a road.
std::vector<StraightRun> StraightRuns(const game::MapGeometry& map) {
    std::vector<Vector3> avoid;
    for (const auto& c : map.crossings) avoid.push_back(c.centre);
    for (const auto& t : map.tollPlazas) avoid.push_back(t.centre);
    if (map.mapGate) avoid.push_back(map.mapGate->centre);
    const auto clear = [&](const Vector3& a, const Vector3& b) {
        for (const Vector3& p : avoid) {
            const Vector2 ab = Flat(b - a), ap = Flat(p - a);
            const float t = std::clamp(glm::dot(ap, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
            if (glm::length(ap - ab * t) < kKeepAway) return false;
        }
        return true;
    };
    std::vector<StraightRun> runs;
    for (std::size_t r = 0; r < map.roads.size(); ++r) {
        const auto& line = map.roads[r].centre;
        const float width = map.layout.roadTypes.at(map.layout.roads[r].type).width;
        for (std::size_t i = 0; i + 1 < line.size(); ++i) {
            const Vector2 heading = glm::normalize(Flat(line[i + 1] - line[i]));
            std::size_t j = i + 1;
            while (j + 1 < line.size() &&
                   glm::dot(glm::normalize(Flat(line[j + 1] - line[j])), heading) > std::cos(engine::kDeg2Rad))
                ++j;
            if (glm::length(Flat(line[j] - line[i])) >= kRunNeeded && clear(line[i], line[j])) {
                runs.push_back({line[i], heading, width * 0.25f});
                break;
            }
            i = j - 1;
        }
    }
    return runs;
}

class MapStraightRoadTest : public ::testing::TestWithParam<const char*>, public safar::testing::MapTestContext {};

TEST_P(MapStraightRoadTest, CarLetGoOnAStraightRoadKeepsToItsLane) {
    const game::MapWorld world = Build(GetParam(), false);
    const auto runs = StraightRuns(safar::testing::PreparedMap(GetParam()));
    ASSERT_GE(runs.size(), 2u) << "the map has straight roads";
    auto& physics = Scene().System<engine::PhysicsWorld>();
    vehicle::CarModel model;  // a plain saloon
    for (const StraightRun& run : runs) {
        // In the kerb-side lane of left-hand traffic, facing along the road.
        const Vector2 left{-run.direction.y, run.direction.x};
        const Vector2 at = Flat(run.from) + run.direction * 10.0f + left * run.laneOffset;
        const auto ground = physics.Raycast({at.x, run.from.y + 20.0f, at.y}, {0.0f, -1.0f, 0.0f}, 40.0f,
                                            engine::PhysicsWorld::kAllLayers, engine::QueryTriggers::Ignore);
        ASSERT_TRUE(ground);
        engine::Entity& car = vehicle::CarBuilder::Build(Scene(), model);
        car.GetTransform().SetPositionAndRotation(
            ground->point + Vector3(0.0f, 0.05f, 0.0f),
            engine::LookRotation({run.direction.x, 0.0f, run.direction.y}));
        auto& controller = *car.GetComponent<vehicle::VehicleController>();
        controller.StartEngine();
        Seconds(0.5);
        const Vector2 start = Flat(car.GetTransform().Position());
        controller.Input().throttle = 1.0f;
        float along = 0.0f, sideways = 0.0f;
        for (int frame = 0; frame < 60 * 30 && along < kDriven; ++frame) {
            Frames(1);
            const Vector2 moved = Flat(car.GetTransform().Position()) - start;
            along = glm::dot(moved, run.direction);
            sideways = std::max(sideways, std::fabs(glm::dot(moved, left)));
        }
        EXPECT_GE(along, kDriven) << "from " << run.from.x << ", " << run.from.z;
        EXPECT_LT(sideways, 0.5f) << "from " << run.from.x << ", " << run.from.z;
        Scene().Destroy(car);
        Frames(1);
    }
}

INSTANTIATE_TEST_SUITE_P(Maps, MapStraightRoadTest, ::testing::Values("plains", "coast"));

}  // namespace
