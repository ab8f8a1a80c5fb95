/*
 * Feeds map layouts to the loader and checks what it reads, what it refuses and how it words the
 * refusal. The layouts are the content maps, a small valid JSON tree, and copies of such trees
 * with something spoiled. Trees are turned into text before parsing, so they take the path of a
 * file's contents. The refusal cases each spoil one thing and expect a message naming it, while
 * the random damage may also leave a layout that loads, which must then prepare into a map with
 * finite heights and routes.
 */
#include "game/scenes/world/MapLayout.h"

#include <cmath>
#include <fstream>
#include <random>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "game/scenes/world/MapBuilder.h"
#include "game/scenes/world/MapGeometry.h"
#include "tests/unit/game/scenes/world/MapTestContext.h"

namespace {

using nlohmann::json;

// The smallest layout the loader accepts: two roads in an L, a mission along them.
json SmallLayout() {
    // Ten entries because the loader refuses fewer; they may all name the same place.
    json spawns = json::array();
    for (int i = 0; i < 10; ++i) spawns.push_back({{"road", "a"}, {"at", 0.5}});
    // In nlohmann's brace lists, a list made only of pairs that start with a string becomes an
    // object, and other lists become arrays. An array of one object therefore needs one more pair
    // of braces.
    return {{"name", "Small"},
            {"seed", 3},
            {"terrain", {{"size", 512}, {"cellSize", 8}}},
            {"roadTypes", {{"street", {{"width", 10}, {"lanesPerDirection", 1}, {"speedLimit", 40}}}}},
            {"nodes", {{"n0", {-100, -100}}, {"n1", {100, -100}}, {"n2", {100, 100}}}},
            {"roads",
             {{{"id", "a"}, {"from", "n0"}, {"to", "n1"}, {"type", "street"}},
              {{"id", "b"}, {"from", "n1"}, {"to", "n2"}, {"type", "street"}}}},
            {"missions",
             {{{"local", 0},
               {"global", 0},
               {"start", {{"road", "a"}, {"at", 0.3}}},
               {"finish", {{"road", "b"}, {"at", 0.7}, {"side", "right"}}}}}},
            {"spawns", spawns}};
}

TEST(MapLayoutTest, ContentMapsLoad) {
    for (const char* name : {"plains", "coast"}) {
        std::string error;
        const auto layout = game::LoadMapLayout(safar::testing::MapPath(name), error);
        ASSERT_TRUE(layout) << error;
        EXPECT_FALSE(layout->roads.empty());
        EXPECT_EQ(layout->spawns.size(), 10u);
    }
}

TEST(MapLayoutTest, ReadsPlacesMissionsAndTheCityGrid) {
    json text = SmallLayout();
    // Only the grid's measures are given; the loader makes the nodes and roads itself and names
    // them.
    text["city"] = {
        {"origin", {-200, 0}}, {"columns", 2}, {"rows", 1}, {"block", 100}, {"roadType", "street"}};
    std::string error;
    const auto layout = game::ParseMapLayout(text.dump(), "small.json", error);
    ASSERT_TRUE(layout) << error;
    EXPECT_EQ(layout->name, "Small");
    EXPECT_EQ(layout->seed, 3u);
    ASSERT_EQ(layout->missions.size(), 1u);
    EXPECT_EQ(layout->missions[0].finish->side, game::MapSide::Right);
    EXPECT_FLOAT_EQ(layout->missions[0].start.at, 0.3f);
    // A 2 x 1 grid: 3 x 2 nodes, 2 x 2 roads across and 3 along.
    EXPECT_EQ(layout->nodes.count("c2_1"), 1u);
    ASSERT_NE(layout->FindRoad("ch1_1"), nullptr);
    // Column first, then row: the road across from column 1 in row 1 starts at that node.
    EXPECT_EQ(layout->FindRoad("ch1_1")->from, "c1_1");
    EXPECT_NE(layout->FindRoad("cv2_0"), nullptr);
    // The two roads of the small layout stay, and the grid adds four across and three along: 9 in
    // all.
    EXPECT_EQ(layout->roads.size(), 2u + 7u);
}

struct BadCase {
    const char* what;
    // Changes a fresh small layout in place. The rest stays valid, so the refusal can only come
    // from this change.
    std::function<void(json&)> spoil;
    const char* expected;  // in the message, after the file's name
};

// Shows the case's description in failures. It may hold spaces, since it is not used to build the
// test's name.
void PrintTo(const BadCase& c, std::ostream* os) {
    *os << c.what;
}

class MapLayoutRefusal : public ::testing::TestWithParam<BadCase> {};

TEST_P(MapLayoutRefusal, NamesTheFileAndTheField) {
    json text = SmallLayout();
    GetParam().spoil(text);
    std::string error;
    EXPECT_FALSE(game::ParseMapLayout(text.dump(), "small.json", error));
    // The file's name must come first, while the expected words may stand anywhere in the message.
    EXPECT_EQ(error.rfind("small.json: ", 0), 0u) << error;
    EXPECT_NE(error.find(GetParam().expected), std::string::npos) << error;
}

// The expected text is the field's path, mostly with the reason. Some cases break a type, some a
// range, some a reference to another part, and some only a limit on size: cells of 0.4 over a
// ground of 512 would make 1280 a side.
INSTANTIATE_TEST_SUITE_P(
    BadLayouts, MapLayoutRefusal,
    ::testing::Values(
        BadCase{"no name", [](json& j) { j.erase("name"); }, "name: missing"},
        BadCase{"terrain not an object", [](json& j) { j["terrain"] = 5; }, "terrain: not an object"},
        BadCase{"cell size of zero", [](json& j) { j["terrain"]["cellSize"] = 0; },
                "terrain.cellSize: out of range"},
        BadCase{"lanes as text", [](json& j) { j["roadTypes"]["street"]["lanesPerDirection"] = "one"; },
                "roadTypes.street.lanesPerDirection: not a whole number"},
        BadCase{"unknown node", [](json& j) { j["roads"][1]["to"] = "nowhere"; },
                "roads.b.to: no node named \"nowhere\""},
        BadCase{"road named twice", [](json& j) { j["roads"][1]["id"] = "a"; },
                "roads[1].id: \"a\" is named twice"},
        BadCase{"unknown road type", [](json& j) { j["roads"][0]["type"] = "lane"; }, "roads.a.type"},
        BadCase{"point of one number", [](json& j) { j["nodes"]["n0"] = {5}; }, "nodes.n0: not a point"},
        BadCase{"node off the ground",
                [](json& j) {
                    j["nodes"]["n2"] = {100, 900};
                },
                "nodes.n2: outside the terrain"},
        BadCase{"place beyond the road's end", [](json& j) { j["missions"][0]["start"]["at"] = 1.5; },
                "missions[0].start.at: out of range"},
        BadCase{"place on an unknown road", [](json& j) { j["missions"][0]["finish"]["road"] = "x"; },
                "missions[0].finish.road: no road named \"x\""},
        BadCase{"side neither left nor right", [](json& j) { j["missions"][0]["start"]["side"] = "up"; },
                "missions[0].start.side"},
        BadCase{"missions out of order", [](json& j) { j["missions"][0]["local"] = 1; }, "missions[0].local"},
        BadCase{"global mission 10", [](json& j) { j["missions"][0]["global"] = 10; },
                "missions[0].global: out of range"},
        BadCase{"a finish at a gate the map lacks", [](json& j) { j["missions"][0]["finish"] = "mapGate"; },
                "missions[0].finish: the map has no mapGate"},
        BadCase{"nine spawns", [](json& j) { j["spawns"].erase(0); }, "spawns: needs one place"},
        BadCase{"a railway of one point",
                [](json& j) {
                    j["railways"] = {{{"id", "r"}, {"points", {{0, 0}}}}};
                },
                "railways[0].points: fewer than two points"},
        BadCase{"a railway too short for a train",
                [](json& j) {
                    // Two points are enough for a line, but these lie only 150 m apart.
                    j["railways"] = {{{"id", "r"}, {"points", {{0, 0}, {0, 150}}}}};
                },
                "railways[0].points: a line shorter than 200 m"},
        BadCase{"two thousand toll plazas",
                [](json& j) {
                    // Each plaza is valid by itself, so only their number can be refused.
                    j["tollPlazas"] = json::array();
                    for (int i = 0; i < 2000; ++i) j["tollPlazas"].push_back({{"road", "a"}, {"at", 0.5}});
                },
                "tollPlazas: more than 50 (2000 listed)"},
        BadCase{"a road of thousands of bends",
                [](json& j) {
                    j["roads"][0]["via"] = json::array();
                    for (int i = 0; i < 3000; ++i) j["roads"][0]["via"].push_back({0, -100});
                },
                "roads[0].via: more than 256"},
        BadCase{"a ground of too many cells", [](json& j) { j["terrain"]["cellSize"] = 0.4; },
                "terrain.cellSize"},
        BadCase{"a city on an unknown road type",
                [](json& j) {
                    j["city"] = {
                        {"origin", {0, 0}}, {"columns", 1}, {"rows", 1}, {"block", 100}, {"roadType", "x"}};
                },
                "city.roadType"}));

// A layout with one of everything, for the mutations below.
json FullLayout() {
    // Starts from the valid small layout, so the parts added here have to fit its roads and nodes.
    json j = SmallLayout();
    j["city"] = {{"origin", {-200, 0}}, {"columns", 2}, {"rows", 1}, {"block", 100}, {"roadType", "street"}};
    // Ends at a node that only the city grid creates, so a layout that loses its city also loses
    // this road's end.
    j["roads"].push_back(
        {{"id", "g"}, {"from", "n2"}, {"to", "c0_0"}, {"type", "street"}, {"via", {{0, 60}}}});
    j["railways"] = {{{"id", "r"}, {"points", {{0, -250}, {0, 250}}}, {"wagons", 2}}};
    j["tollPlazas"] = {{{"road", "b"}, {"at", 0.5}}};
    j["fuelStations"] = {{{"road", "a"}, {"at", 0.6}, {"side", "right"}}};
    // Stands on the road added above, and the second mission finishes at it; damage to one reaches
    // the others.
    j["mapGate"] = {{"road", "g"}, {"at", 0.8}};
    j["monument"] = {{"road", "a"}, {"at", 0.2}, {"height", 10}};
    // Its local number follows the first mission's 0, as the loader refuses missions out of order.
    j["missions"].push_back(
        {{"local", 1}, {"global", 8}, {"start", {{"road", "a"}, {"at", 0.9}}}, {"finish", "mapGate"}});
    return j;
}

// Every value of a JSON tree, by its pointer.
void Collect(const json& j, const json::json_pointer& at, std::vector<json::json_pointer>& out) {
    // The value itself comes before its children, so the first entry is the empty pointer to the
    // whole tree.
    out.push_back(at);
    if (j.is_object()) {
        for (const auto& [key, value] : j.items()) Collect(value, at / key, out);
    } else if (j.is_array()) {
        for (std::size_t i = 0; i < j.size(); ++i) Collect(j[i], at / i, out);
    }
}

// Damaged layouts: each is refused with a message naming the file, or prepared as a map whatever it
// holds (no exception, no crash, a ground of real heights).
TEST(MapLayoutTest, DamagedLayoutsAreRefusedOrPrepareSafely) {
    const json base = FullLayout();
    std::string error;
    // The undamaged layout must load, or the refusals below would say nothing about the damage.
    ASSERT_TRUE(game::ParseMapLayout(base.dump(), "full.json", error)) << error;
    std::vector<json::json_pointer> places;
    Collect(base, json::json_pointer(), places);
    // Wrong types, and numbers that are negative, fractional or huge, so that some fit a field's
    // type but not its range.
    const json replacements[] = {json(-1),  json(0),       json(0.5),     json(1e9),      json(-1e9), json(7),
                                 json("x"), json(nullptr), json::array(), json::object(), json(true)};
    // A fixed seed, with the raw numbers reduced by a remainder: the standard fixes this
    // generator's sequence, so each run damages the same places.
    std::mt19937 random(20240611u);
    int accepted = 0;
    for (int n = 0; n < 400; ++n) {
        json mutant = base;
        // The condition draws again on each pass. The first always runs, the second half of the
        // time and a third never, so there are one or two attempts at damage.
        for (int k = 0; k <= int(random() % 2); ++k) {
            const json::json_pointer& at = places[random() % places.size()];
            // The root has no parent to be removed from, and a second change may aim at something
            // the first one took away.
            if (at.empty() || !mutant.contains(at)) continue;
            if (random() % 4 == 0) {
                json& parent = mutant[at.parent_pointer()];
                if (parent.is_object()) {
                    parent.erase(at.back());
                } else {
                    // Array elements are removed by index, which the pointer keeps as text; later
                    // elements move down by one.
                    parent.erase(std::stoul(at.back()));
                }
            } else {
                mutant[at] = replacements[random() % std::size(replacements)];
            }
        }
        error.clear();
        const auto layout = game::ParseMapLayout(mutant.dump(), "full.json", error);
        if (!layout) {
            EXPECT_EQ(error.rfind("full.json: ", 0), 0u) << error;
            continue;
        }
        ++accepted;
        const auto geometry = game::MapBuilder::Prepare(*layout);
        ASSERT_NE(geometry, nullptr);
        EXPECT_EQ(geometry->spawns.size(), 10u);
        // Stops at the first bad height and prints the damaged layout, so that the case can be
        // repeated.
        for (const float h : geometry->ground->Heights()) ASSERT_TRUE(std::isfinite(h)) << mutant.dump();
        for (const auto& mission : geometry->missions) {
            // One sum tests all three, since a NaN or an infinity in any of them leaves the sum
            // not finite.
            for (const auto& p : mission.route) ASSERT_TRUE(std::isfinite(p.x + p.y + p.z)) << mutant.dump();
        }
    }
    // Of 400 attempts more than 20 must load, or the checks on prepared maps would hardly run.
    EXPECT_GT(accepted, 20) << "some damage is harmless (a value within its range)";
}

TEST(MapLayoutTest, RefusesTextThatIsNotJsonAndAFileThatIsMissing) {
    std::string error;
    EXPECT_FALSE(game::ParseMapLayout("{\"name\": ", "broken.json", error));
    EXPECT_EQ(error.rfind("broken.json: not JSON", 0), 0u) << error;
    // Emptied so that the next check cannot read the first message.
    error.clear();
    EXPECT_FALSE(game::LoadMapLayout("/nonexistent/maps/gone.json", error));
    EXPECT_EQ(error.rfind("gone.json: cannot be read", 0), 0u) << error;
}

}  // namespace
