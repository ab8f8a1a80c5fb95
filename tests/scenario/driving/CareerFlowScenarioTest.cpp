// The career's mission counters moved by the drive's buttons on the second map, as the player meets
// them: the opening leg of mission 8 or 9 driven on the first map, the second map reached as its gate
// leaves the run state, and Next or Restart pressed on the panels.

#include <gtest/gtest.h>

#include "game/driving/GameSceneUI.h"
#include "game/driving/MissionActivator.h"
#include "game/driving/MissionStartManager.h"
#include "game/driving/PassengerController.h"
#include "engine/core/Transform.h"
#include "game/profile/StaticVar.h"
#include "game/scenes/BuildList.h"
#include "tests/scenario/driving/DrivingScenarioContext.h"

namespace {

using game::BuildIndex;
using game::StaticVar;
using safar::testing::DrivingScenarioContext;
using safar::testing::ScenarioClock;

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

class SecondMapCounters : public ::testing::TestWithParam<std::tuple<CounterCase, ScenarioClock>> {
protected:
    DrivingScenarioContext ctx{safar::testing::ClockOf(GetParam())};
};

TEST_P(SecondMapCounters, MoveAsTheButtonSaysAndLeadBackToTheFirstMap) {
    const CounterCase& c = std::get<0>(GetParam());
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
    // After mission 8, Next opens the first leg of mission 9, both counters on 9; a restart replays
    // the mission from its opening leg on the first map.
    safar::testing::OnBothClocks(
        ::testing::Values(CounterCase{"NextAfterMission8", 8, "NextButton", 9, 9, false},
                          CounterCase{"RestartMission8", 8, "PauseRestartButton", 8, 8, true},
                          CounterCase{"RestartMission9", 9, "PauseRestartButton", 9, 9, true})),
    safar::testing::CaseAndClockName<CounterCase>([](const CounterCase& c) { return c.name; }));

// Mission 9 reached by Next from mission 8: RESTART on its first leg replays mission 9 (its start bay
// and passenger), not mission 8's, and the car stands at mission 9's spawn point.
class MissionNineRestart : public ::testing::TestWithParam<ScenarioClock> {
protected:
    DrivingScenarioContext ctx{GetParam()};
};

TEST_P(MissionNineRestart, RestartOnTheFirstLegAfterNextReplaysMissionNine) {
    ctx.StartCareer(8);
    ctx.EnterSecondMapAsTheGateDoes();
    game::GameSceneUI::Instance->EnableWinpanel(12000, true);
    ctx.Press("NextButton");
    ASSERT_TRUE(ctx.WaitForScene(BuildIndex::kPlains));
    ctx.Frames(2);
    ctx.Press("PauseButton");
    ctx.Press("PauseRestartButton");
    ASSERT_TRUE(ctx.RunUntil([&] { return ctx.Engine().Scenes().IsLoading(); }));
    ASSERT_TRUE(ctx.WaitForScene(BuildIndex::kPlains));
    ctx.Frames(2);
    const game::MissionActivator& drive = *game::MissionActivator::Instance;
    ASSERT_GE(drive.allMissions.size(), 10u);
    EXPECT_TRUE(drive.allMissions[9]->ActiveSelf());
    EXPECT_FALSE(drive.allMissions[8]->ActiveSelf());
    EXPECT_LT(glm::length(ctx.CarPosition() - drive.carSpawnLocation[9]->GetTransform().Position()), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Clocks, MissionNineRestart, safar::testing::BothClocks(), safar::testing::ClockName);

// A passenger still settling into the seat when the player restarts is not carried into the restarted
// drive: the old scene runs on while the next one loads, but its passenger is no longer the drive's.
class CareerRestart : public ::testing::TestWithParam<ScenarioClock> {
protected:
    DrivingScenarioContext ctx{GetParam()};
};

TEST_P(CareerRestart, APassengerSettlingWhileTheRestartLoadsIsNotSeatedInTheNewDrive) {
    ctx.StartCareer(0);
    auto* start = ctx.Find<game::MissionStartManager>();
    ASSERT_NE(start, nullptr);
    ASSERT_TRUE(ctx.DriveAlong({ctx.PositionOf(*start)}));
    engine::Transform* seat = ctx.Car()->GetEntity().GetTransform().Find("PassengerSeat");
    ASSERT_NE(seat, nullptr);
    // The passenger has reached the seat and settles there for a moment before the drive counts it.
    ASSERT_TRUE(ctx.FramesUntil(
        [&] { return game::PassengerController::instance->GetEntity().GetTransform().Parent() == seat; },
        20.0));
    ASSERT_FALSE(StaticVar::passengerSit);
    ctx.Press("PauseButton");
    ctx.Press("PauseRestartButton");
    ASSERT_TRUE(ctx.Engine().Scenes().IsLoading());
    ASSERT_TRUE(ctx.WaitForScene(BuildIndex::kPlains));
    EXPECT_FALSE(StaticVar::passengerSit);
}

// At 20 frames a second the load's few frames outlast the settling.
INSTANTIATE_TEST_SUITE_P(Clocks, CareerRestart, safar::testing::BothClocks(), safar::testing::ClockName);
INSTANTIATE_TEST_SUITE_P(SlowWindow, CareerRestart,
                         ::testing::Values(ScenarioClock{ScenarioClock::Kind::Fixed, 20}),
                         safar::testing::ClockName);

}  // namespace

namespace {

class FreeRideFlow : public ::testing::TestWithParam<ScenarioClock> {
protected:
    DrivingScenarioContext ctx{GetParam()};
};

TEST_P(FreeRideFlow, RestartReloadsTheMapAndLeavesTheCareerFlags) {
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

INSTANTIATE_TEST_SUITE_P(Clocks, FreeRideFlow, safar::testing::BothClocks(), safar::testing::ClockName);

}  // namespace
