// The traffic of a map: lanes that lead on at every road's end, the limits of each road type, and
// cars that come and drive round the player. Also the ground the roads lie on.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/HeightField.h"
#include "packages/traffic/TrafficCar.h"
#include "packages/traffic/TrafficLane.h"
#include "packages/traffic/TrafficManager.h"
#include "packages/traffic/TrafficNetwork.h"
#include "packages/traffic/TrafficWaypoint.h"
#include "tests/unit/game/scenes/world/MapTestContext.h"

namespace {

using engine::Vector2;
using engine::Vector3;

class MapTrafficTest : public ::testing::TestWithParam<const char*>, public safar::testing::MapTestContext {};

TEST_P(MapTrafficTest, EveryLaneLeadsOnAndKeepsItsRoadsLimit) {
    const game::MapWorld world = Build(GetParam(), false);
    const auto& layout = safar::testing::PreparedMap(GetParam()).layout;
    ASSERT_TRUE(world.trafficNetwork);
    const auto& lanes = world.trafficNetwork->Lanes();
    ASSERT_GE(lanes.size(), 2 * world.roadLines.size());
    for (const auto& lane : lanes) {
        ASSERT_TRUE(lane && lane->Last());
        EXPECT_GE(lane->Last()->NextCount(), 1u)
            << "a lane ending at " << lane->Last()->Position().x << ", " << lane->Last()->Position().z;
    }
    // In the middle of each road, its lanes drive at its type's limit.
    for (std::size_t r = 0; r < world.roadLines.size(); ++r) {
        const auto& line = world.roadLines[r];
        const traffic::TrafficWaypoint* w = world.trafficNetwork->Nearest(line[line.size() / 2]);
        ASSERT_NE(w, nullptr);
        EXPECT_FLOAT_EQ(w->SpeedLimit(), layout.roadTypes.at(layout.roads[r].type).speedLimitKmh)
            << layout.roads[r].id;
    }
}

TEST_P(MapTrafficTest, TrafficComesAndDrivesRoundThePlayer) {
    const game::MapWorld world = Build(GetParam(), false);
    engine::Entity& player = Make("Player");
    player.GetTransform().SetPosition(world.spawnPoints[2]->GetTransform().Position());
    world.trafficManager->SetTarget(&player);
    Seconds(15.0);
    const auto cars = world.trafficManager->Cars();
    EXPECT_GE(int(cars.size()), world.trafficManager->GetSettings().carCount - 2);
    std::vector<engine::Ref<traffic::TrafficCar>> watched;
    std::vector<Vector3> before;
    for (auto* car : cars) {
        watched.emplace_back(car);
        before.push_back(car->GetTransform().Position());
    }
    Seconds(5.0);
    int moved = 0;
    for (std::size_t i = 0; i < watched.size(); ++i) {
        // A car taken off for being far away has gone its way too.
        if (!watched[i] || glm::distance(watched[i]->GetTransform().Position(), before[i]) > 10.0f) ++moved;
    }
    EXPECT_GE(moved, int(cars.size()) / 2) << "most cars are on their way, not stuck";
}

// The ground is level across every road, so a car sits square on it and the ground never shows
// through the road's surface.
TEST_P(MapTrafficTest, TheGroundIsLevelAcrossEveryRoad) {
    const game::MapWorld world = Build(GetParam(), false);
    const auto& layout = safar::testing::PreparedMap(GetParam()).layout;
    const engine::HeightField& ground = *world.heightField;
    for (std::size_t r = 0; r < world.roadLines.size(); ++r) {
        const auto& line = world.roadLines[r];
        const float half = layout.roadTypes.at(layout.roads[r].type).width * 0.5f;
        float worst = 0.0f;
        for (std::size_t i = 1; i < line.size(); ++i) {
            const Vector3 d = line[i] - line[i - 1];
            if (glm::length(Vector2(d.x, d.z)) < 0.1f) continue;
            const Vector2 left = glm::normalize(Vector2(-d.z, d.x));
            const Vector2 c(line[i].x, line[i].z);
            for (const float side : {-half, half}) {
                const Vector2 edge = c + left * side;
                worst =
                    std::max(worst, std::abs(ground.HeightAt(edge.x, edge.y) - ground.HeightAt(c.x, c.y)));
            }
        }
        EXPECT_LT(worst, 0.25f) << layout.roads[r].id;
    }
}

INSTANTIATE_TEST_SUITE_P(Maps, MapTrafficTest, ::testing::Values("plains", "coast"));

}  // namespace
