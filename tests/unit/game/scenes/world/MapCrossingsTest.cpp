// Where the railway lines meet the roads: one level crossing at each place, also where the place is a
// point that a road's (or a line's) segments share, and on the content maps no two crossings that
// close.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include <nlohmann/json.hpp>

#include "game/scenes/world/MapBuilder.h"
#include "game/scenes/world/MapGeometry.h"
#include "game/scenes/world/MapLayout.h"
#include "tests/unit/game/scenes/world/MapTestContext.h"

namespace {

using nlohmann::json;

// A straight street from (-100, -100) to (100, -100): its levelled strip has a point every 8 m, at
// x = -100 + 8k. A line straight north at lineX, sampled every 4 m from lineStartY.
json StreetAndLine(float lineX, float lineStartY) {
    json spawns = json::array();
    for (int i = 0; i < 10; ++i) spawns.push_back({{"road", "a"}, {"at", 0.5}});
    return {{"name", "Crossing"},
            {"seed", 3},
            {"terrain", {{"size", 512}, {"cellSize", 8}}},
            {"roadTypes", {{"street", {{"width", 10}, {"lanesPerDirection", 1}, {"speedLimit", 40}}}}},
            {"nodes", {{"n0", {-100, -100}}, {"n1", {100, -100}}}},
            {"roads", {{{"id", "a"}, {"from", "n0"}, {"to", "n1"}, {"type", "street"}}}},
            {"railways", {{{"id", "north"}, {"points", {{lineX, lineStartY}, {lineX, lineStartY + 500.0f}}}}}},
            {"spawns", spawns}};
}

struct CrossingCase {
    const char* name;
    float lineX;
    float lineStartY;
};

void PrintTo(const CrossingCase& c, std::ostream* out) {
    *out << c.name;
}

class OneCrossingAPlace : public ::testing::TestWithParam<CrossingCase> {};

TEST_P(OneCrossingAPlace, WhereALineMeetsARoad) {
    const CrossingCase& c = GetParam();
    std::string error;
    const auto layout = game::ParseMapLayout(StreetAndLine(c.lineX, c.lineStartY).dump(), "crossing.json", error);
    ASSERT_TRUE(layout) << error;
    const auto geometry = game::MapBuilder::Prepare(*layout);
    ASSERT_EQ(geometry->crossings.size(), 1u);
    const game::MapGeometry::Crossing& x = geometry->crossings.front();
    EXPECT_NEAR(x.centre.x, c.lineX, 0.01f);
    EXPECT_NEAR(x.centre.z, -100.0f, 0.01f);
    EXPECT_NEAR(x.roadDistance, c.lineX + 100.0f, 0.01f);
    EXPECT_NEAR(x.railDistance, -100.0f - c.lineStartY, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(
    Maps, OneCrossingAPlace,
    ::testing::Values(CrossingCase{"between the points of both", 2.0f, -250.0f},
                      CrossingCase{"through a point of the road", -4.0f, -250.0f},
                      CrossingCase{"through a point of the line", 2.0f, -252.0f},
                      CrossingCase{"through a point of both", -4.0f, -252.0f}));

// Two crossings this close would overlap: barriers, stop colliders and triggers. Along one road they
// are kept apart by more than their clearances; two roads meet a line at one place only where it
// passes through their junction, which no content map has.
TEST(MapCrossingsTest, TheContentMapsCrossNoRoadTwiceInOnePlace) {
    for (const char* name : {"plains", "coast"}) {
        const game::MapGeometry& map = safar::testing::PreparedMap(name);
        for (std::size_t i = 0; i < map.crossings.size(); ++i) {
            for (std::size_t k = i + 1; k < map.crossings.size(); ++k) {
                const auto& a = map.crossings[i];
                const auto& b = map.crossings[k];
                const float apart = a.clearance + b.clearance + 20.0f;
                SCOPED_TRACE(std::string(name) + ": crossings " + std::to_string(i) + " and " + std::to_string(k));
                if (a.road == b.road) {
                    EXPECT_GT(std::abs(a.roadDistance - b.roadDistance), apart);
                }
                EXPECT_GT(glm::distance(a.centre, b.centre), apart);
            }
        }
    }
}

}  // namespace
