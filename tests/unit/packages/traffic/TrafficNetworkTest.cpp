#include <gtest/gtest.h>

#include "packages/traffic/RoadLanes.h"
#include "tests/unit/packages/traffic/TrafficScene.h"

namespace {

using safar::testing::TrafficScene;

TEST(RoadLanes, TrafficKeepsToTheLeftOfItsDirectionOfTravel) {
    // A road 8 m wide along +z, one lane each way: the lane along +z runs on the -x side.
    const auto lanes = traffic::LeftHandLanes({{0, 0, 0}, {0, 0, 100}}, 8.0f, 1);
    ASSERT_EQ(lanes.size(), 2u);
    EXPECT_EQ(lanes[0].front(), engine::Vector3(-2.0f, 0.0f, 0.0f));
    EXPECT_EQ(lanes[0].back(), engine::Vector3(-2.0f, 0.0f, 100.0f));
    EXPECT_EQ(lanes[1].front(), engine::Vector3(2.0f, 0.0f, 100.0f));
    EXPECT_EQ(lanes[1].back(), engine::Vector3(2.0f, 0.0f, 0.0f));

    // Two lanes each way on 14 m: kerb lanes at 5.25 m, inner ones at 1.75 m from the centre.
    const auto wide = traffic::LeftHandLanes({{0, 0, 0}, {0, 0, 100}}, 14.0f, 2);
    ASSERT_EQ(wide.size(), 4u);
    EXPECT_FLOAT_EQ(wide[0].front().x, -5.25f);
    EXPECT_FLOAT_EQ(wide[1].front().x, -1.75f);
    EXPECT_FLOAT_EQ(wide[2].front().x, 5.25f);
    EXPECT_FLOAT_EQ(wide[3].front().x, 1.75f);
}

TEST(RoadLanes, ACornerKeepsTheLaneAtItsOffsetFromBothLegs) {
    // Along +z, then turning right onto +x: the left lane goes round the outside of the corner.
    const auto lane = traffic::OffsetToLeft({{0, 0, 0}, {0, 0, 50}, {50, 0, 50}}, 2.0f);
    ASSERT_EQ(lane.size(), 3u);
    EXPECT_NEAR(lane[1].x, -2.0f, 1e-5f);
    EXPECT_NEAR(lane[1].z, 52.0f, 1e-5f);
}

TEST(TrafficNetwork, LanesAreResampledAndJoinedAtTheirEnds) {
    TrafficScene scene;
    auto& network = scene.Network();
    // Three roads meeting: a lane in from the south, one out to the north and one out to the east.
    auto* in = network.AddLane({{0, 0, 0}, {0, 0, 95}}, 50.0f);
    auto* north = network.AddLane({{0, 0, 100}, {0, 0, 200}}, 50.0f);
    auto* east = network.AddLane({{4, 0, 100}, {100, 0, 100}}, 50.0f);
    // The way back south starts at the junction too: a U-turn, not taken while others exist.
    auto* back = network.AddLane({{3, 0, 96}, {3, 0, 0}}, 50.0f);
    ASSERT_TRUE(in && north && east && back);
    EXPECT_EQ(in->Waypoints().size(), 11u);  // 95 m in pieces of at most 10 m
    // in goes on north and east; north and east lead nowhere; back, at a dead end of its own near
    // the start of in, turns round onto it, its only way on.
    EXPECT_EQ(network.ConnectEnds(8.0f), 2 + 1);
    EXPECT_EQ(back->Last()->Next(0), in->First());
    const traffic::TrafficWaypoint& end = *in->Last();
    ASSERT_EQ(end.NextCount(), 2u);
    EXPECT_EQ(end.Next(0), north->First());
    EXPECT_EQ(end.Next(1), east->First());
    // A lane of one distinct point is refused.
    EXPECT_EQ(network.AddLane({{0, 0, 0}, {0, 0, 0.001f}}, 50.0f), nullptr);
}

TEST(TrafficNetwork, EntryWaypointsAreWhereEachLaneComesIntoTheArea) {
    TrafficScene scene;
    auto& network = scene.Network();
    auto* up = network.AddLane({{-2, 0, -100}, {-2, 0, 100}}, 50.0f);
    auto* down = network.AddLane({{2, 0, 100}, {2, 0, -100}}, 50.0f);
    const auto entries = network.EntryWaypoints({0, 0, 0}, 25.0f);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0]->Lane(), up);
    EXPECT_NEAR(entries[0]->Position().z, -20.0f, 1e-4f);
    EXPECT_EQ(entries[1]->Lane(), down);
    EXPECT_NEAR(entries[1]->Position().z, 20.0f, 1e-4f);
}

}  // namespace
