// The career's mission counters moved by the drive's buttons on the second map, as the player meets
// them: the opening leg of mission 8 or 9 driven on the first map, the second map reached as its gate
// leaves the run state, and Next or Restart pressed on the panels.

#include <gtest/gtest.h>

#include "game/driving/GameSceneUI.h"
#include "game/profile/StaticVar.h"
#include "game/scenes/BuildList.h"
#include "tests/scenario/driving/DrivingScenarioContext.h"

namespace {

using game::BuildIndex;
using game::StaticVar;
using safar::testing::DrivingScenarioContext;

struct CounterCase {
    const char* name;
    int globalMission;  // 8 or 9
    const char* button;
    int missionNoAfter;
    int constantMissionNoAfter;
    bool restartAfter;
};

void PrintTo(const CounterCase& c, std::ostream* os) {
    *os << c.name;
}

class SecondMapCounters : public ::testing::TestWithParam<CounterCase> {
protected:
    DrivingScenarioContext ctx;
};

TEST_P(SecondMapCounters, MoveAsTheButtonSaysAndLeadBackToTheFirstMap) {
    const CounterCase& c = GetParam();
    ctx.StartCareer(c.globalMission);
    ctx.EnterSecondMapAsTheGateDoes();
    ASSERT_EQ(ctx.ActiveScene(), BuildIndex::kCoast);
    ASSERT_EQ(StaticVar::missionNo, c.globalMission - 8);
    ASSERT_EQ(StaticVar::constantMissionNo, c.globalMission);

    if (std::string_view(c.button) == "NextButton") {
        game::GameSceneUI::Instance->EnableWinpanel(12000, true);
    } else {
        ctx.Press("PauseButton");
    }
    ctx.Press(c.button);
    ASSERT_TRUE(ctx.WaitForScene(BuildIndex::kPlains));
    EXPECT_EQ(StaticVar::missionNo, c.missionNoAfter);
    EXPECT_EQ(StaticVar::constantMissionNo, c.constantMissionNoAfter);
    EXPECT_EQ(StaticVar::restart, c.restartAfter);
    EXPECT_FALSE(StaticVar::passengerSit);
    // (The route flag is not checked: the second map's start bay lies round the car and sets it again
    // on each physics step while the next scene loads.)
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, SecondMapCounters,
    // After mission 8, Next opens the first leg of mission 9 (local 9, global still 8 until its gate);
    // a restart replays the mission from its opening leg on the first map.
    ::testing::Values(CounterCase{"NextAfterMission8", 8, "NextButton", 9, 8, false},
                      CounterCase{"RestartMission8", 8, "PauseRestartButton", 8, 8, true},
                      CounterCase{"RestartMission9", 9, "PauseRestartButton", 9, 9, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

TEST(FreeRideFlow, RestartReloadsTheMapAndLeavesTheCareerFlags) {
    DrivingScenarioContext ctx;
    ctx.StartFreeRide(BuildIndex::kFreeRideCoast);
    StaticVar::restart = true;
    StaticVar::activateMissionPath = true;
    StaticVar::passengerSit = true;
    ctx.Press("PauseButton");
    ASSERT_TRUE(ctx.IsShown("PauseMenu"));
    ctx.Press("PauseRestartButton");
    ctx.Frames(1);
    ASSERT_TRUE(ctx.WaitForScene(BuildIndex::kFreeRideCoast));
    EXPECT_TRUE(StaticVar::restart);
    EXPECT_TRUE(StaticVar::activateMissionPath);
    EXPECT_TRUE(StaticVar::passengerSit);
    EXPECT_FALSE(ctx.IsShown("PauseMenu"));  // a fresh scene
}

}  // namespace
