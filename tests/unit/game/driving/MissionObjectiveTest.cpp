// The top bar's objective: the text for each stage of a mission, the refuel and toll warnings put
// before it, and distances in metres and kilometres.

#include <cmath>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "game/driving/MissionObjective.h"

namespace {

using game::FormatDistance;
using game::MissionObjective;
using Stage = MissionObjective::Stage;

// Metres are rounded to the nearest ten, and the unit follows the rounded value: 994 gives 990 m,
// but 996 rounds up to 1000 and so reads 1.0 km. Negative distances and NaN both read as 0 m.
TEST(MissionObjective, DistancesReadInMetresBelowAKilometreAndInKilometresFromThere) {
    const struct {
        float metres;
        const char* text;
    } cases[] = {{0.0f, "0 m"},      {-5.0f, "0 m"},      {4.0f, "0 m"},        {36.0f, "40 m"},
                 {994.0f, "990 m"},  {996.0f, "1.0 km"},  {1249.0f, "1.2 km"},  {12345.0f, "12.3 km"},
                 {std::nanf(""), "0 m"}};
    for (const auto& c : cases) EXPECT_EQ(FormatDistance(c.metres), c.text) << c.metres;
}

// A finished mission shows nothing, even with warnings due. Otherwise an empty tank comes before a
// toll, and a toll before the stage's own text.
TEST(MissionObjective, TheTextNamesTheStageAndPutsAnEmptyTankAndAClosedTollFirst) {
    const std::string dot = "  \xC2\xB7  ";
    // An empty optional means that no station or booth is known. With low fuel and no station the
    // text is the bare word, without separator or distance.
    const std::optional<float> none;
    const struct {
        Stage stage;
        float routeLeft;
        bool lowFuel;
        std::optional<float> fuelStation, tollAhead;
        std::string text;
    } cases[] = {
        {Stage::ToPickup, 35.0f, false, none, none, "Pick up the passenger" + dot + "40 m"},
        {Stage::AtPickup, 0.0f, false, none, none, "Pick up the passenger" + dot + "stop and wait in the bay"},
        {Stage::ToDropOff, 1800.0f, false, none, none, "Take the passenger to the drop-off" + dot + "1.8 km"},
        {Stage::Done, 0.0f, true, 300.0f, 50.0f, ""},
        {Stage::ToDropOff, 900.0f, false, none, 120.0f, "Toll ahead" + dot + "120 m"},
        // Waiting in the bay, the booth down the road is no news.
        {Stage::AtPickup, 0.0f, false, none, 120.0f, "Pick up the passenger" + dot + "stop and wait in the bay"},
        {Stage::ToDropOff, 900.0f, true, 640.0f, 120.0f, "Refuel" + dot + "640 m"},
        {Stage::ToPickup, 35.0f, true, none, none, "Refuel"},
    };
    for (const auto& c : cases) {
        // A fresh objective for each row, so no warning carries over from the row before.
        MissionObjective objective;
        objective.stage = c.stage;
        objective.routeLeft = c.routeLeft;
        objective.lowFuel = c.lowFuel;
        objective.fuelStation = c.fuelStation;
        objective.tollAhead = c.tollAhead;
        EXPECT_EQ(objective.Text(), c.text);
    }
}

}  // namespace
