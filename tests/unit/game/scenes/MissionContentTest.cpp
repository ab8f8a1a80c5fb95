// The career's rewards file: the shipped one, and the files the loader must refuse with the place of
// the fault.

#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "game/scenes/MissionContent.h"

namespace {

using game::LoadMissionContent;
using game::MissionContent;
using game::ParseMissionContent;

// Expects entries that are already separated by commas and adds just the enclosing object and
// list.
std::string Missions(const std::string& entries) {
    return "{\"missions\": [" + entries + "]}";
}

// Missions 0..9 paying 100 each, with the entry of mission `replaced` replaced by `entry` (or left out
// when entry is empty).
std::string AllBut(int replaced, const std::string& entry) {
    // Entries are written in mission order, so a replaced entry sits at the list position equal to
    // `replaced`.
    std::string entries;
    for (int m = 0; m < MissionContent::kMissionCount; ++m) {
        const std::string e =
            m == replaced ? entry : "{\"mission\": " + std::to_string(m) + ", \"reward\": 100}";
        // Skipped before the comma is added, so leaving out a mission, even the first, still gives
        // valid JSON.
        if (e.empty()) continue;
        if (!entries.empty()) entries += ", ";
        entries += e;
    }
    return Missions(entries);
}

// (That a longer mission never pays less is checked with the routes' lengths, in MissionTilesTest.)
TEST(MissionContent, TheShippedFilePaysEveryMission) {
    std::string error;
    // Without the variable the path is relative, and the test then has to run from the source
    // root.
    const char* root = std::getenv("SAFAR_SOURCE_DIR");
    const auto content = LoadMissionContent(std::string(root ? root : ".") + "/content/missions.json", error);
    // Must be an ASSERT: the lines below dereference the content.
    ASSERT_TRUE(content) << error;
    ASSERT_EQ(content->winPrice.size(), 10u);
    EXPECT_EQ(content->winPrice[0], 1500);
    for (std::size_t m = 0; m < content->winPrice.size(); ++m) EXPECT_GE(content->winPrice[m], 1500) << m;
}

TEST(MissionContent, ReadsEachRewardByItsMissionNumberInAnyOrder) {
    std::string error;
    std::string entries;
    // Listed from 9 down to 0 with a different reward each, so filling the prices by list position
    // would put 90 at mission 0. The zero reward and the additional "map" field must both be
    // accepted.
    for (int m = 9; m >= 0; --m) {
        if (m != 9) entries += ", ";
        entries += "{\"mission\": " + std::to_string(m) + ", \"reward\": " + std::to_string(m * 10) +
                   ", \"map\": \"Plains\"}";
    }
    const auto content = ParseMissionContent(Missions(entries), "missions.json", error);
    ASSERT_TRUE(content) << error;
    for (int m = 0; m < 10; ++m) EXPECT_EQ(content->winPrice[std::size_t(m)], m * 10);
}

TEST(MissionContent, RefusesABadFileNamingTheFileTheMissionAndTheField) {
    struct Case {
        const char* what;
        std::string text;
        const char* message;
    };
    // A fault is placed by mission number where that is usable, and otherwise by list position, as
    // in missions[4] for the number 10. Listing 3 twice also leaves 4 missing, but the duplicate
    // is what gets reported. 2147483648 is one above the largest 32-bit signed value.
    const Case cases[] = {
        {"not JSON", "{\"missions\": [", "missions.json: not valid JSON"},
        {"no list", "{\"rewards\": []}", "missions.json: \"missions\" must be a list of the missions"},
        {"a missing mission", AllBut(4, ""), "missions.json: mission 4: entry is missing"},
        {"a mission twice", AllBut(4, "{\"mission\": 3, \"reward\": 100}"),
         "missions.json: mission 3: is listed twice"},
        {"a number past 9", AllBut(4, "{\"mission\": 10, \"reward\": 100}"),
         "missions.json: missions[4]: mission must be a mission number from 0 to 9"},
        {"no reward", AllBut(2, "{\"mission\": 2}"), "missions.json: mission 2: reward is missing"},
        {"a negative reward", AllBut(2, "{\"mission\": 2, \"reward\": -1}"),
         "missions.json: mission 2: reward must be a whole number from 0 to 2147483647"},
        {"a fraction", AllBut(2, "{\"mission\": 2, \"reward\": 1500.5}"),
         "missions.json: mission 2: reward must be a whole number from 0 to 2147483647"},
        {"past 32 bits", AllBut(2, "{\"mission\": 2, \"reward\": 2147483648}"),
         "missions.json: mission 2: reward must be a whole number from 0 to 2147483647"},
        {"a text", AllBut(2, "{\"mission\": 2, \"reward\": \"1500\"}"),
         "missions.json: mission 2: reward must be a whole number from 0 to 2147483647"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Fresh for each case, so a message left by the one before cannot satisfy the comparison.
        std::string error;
        EXPECT_FALSE(ParseMissionContent(c.text, "missions.json", error));
        EXPECT_EQ(error, c.message);
    }
}

TEST(MissionContent, AFileThatCannotBeReadIsRefusedByItsPath) {
    std::string error;
    // The path appears in the message exactly as passed, followed by the system's own text for a
    // missing file.
    EXPECT_FALSE(LoadMissionContent("/nonexistent/missions.json", error));
    EXPECT_EQ(error, "/nonexistent/missions.json: cannot be read (No such file or directory)");
}

}  // namespace
