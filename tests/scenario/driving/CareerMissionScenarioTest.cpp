// A career mission played whole on the first map, from the mission menu's choice to the next
// mission: the car spawns at the mission's spawn point, is driven to the start bay and stops, the
// passenger walks over and sits, the car is driven along the mission's route to the finish and stops,
// the reward is paid and the next mission unlocked, the win panel follows two seconds later, and
// Next opens the next mission on the same map.

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "game/driving/GameSceneUI.h"
#include "game/driving/MinimapLineRenederer.h"
#include "game/driving/MissionActivator.h"
#include "game/driving/MissionManager.h"
#include "game/driving/MissionStartManager.h"
#include "game/driving/PassengerController.h"
#include "game/profile/DataManager.h"
#include "game/profile/StaticVar.h"
#include "game/scenes/BuildList.h"
#include "packages/traffic/RoadLanes.h"
#include "tests/scenario/driving/DrivingScenarioContext.h"

namespace {

using game::BuildIndex;
using game::DataManager;
using game::StaticVar;
using safar::testing::DrivingScenarioContext;

class CareerMissionScenario : public ::testing::TestWithParam<safar::testing::ScenarioClock> {
protected:
    DrivingScenarioContext ctx{GetParam()};

    float Distance(const engine::Vector3& a, const engine::Vector3& b) { return glm::length(a - b); }
};

TEST_P(CareerMissionScenario, MissionZeroFromTheMenuToTheNextMission) {
    DataManager::SetRupees(700);
    ctx.StartCareer(0);
    ASSERT_NE(ctx.Car(), nullptr);
    game::MissionActivator& drive = *game::MissionActivator::Instance;
    ASSERT_GE(drive.carSpawnLocation.size(), 1u);
    EXPECT_LT(Distance(ctx.CarPosition(), drive.carSpawnLocation[0]->GetTransform().Position()), 1.0f);
    auto* start = ctx.Find<game::MissionStartManager>();
    auto* finish = ctx.Find<game::MissionManager>();
    ASSERT_NE(start, nullptr);
    ASSERT_NE(finish, nullptr);
    EXPECT_EQ(finish->missionNo, 0);  // only mission 0's objects are live
    EXPECT_FALSE(StaticVar::activateMissionPath);

    ASSERT_TRUE(ctx.DriveAlong({ctx.PositionOf(*start)}));
    EXPECT_TRUE(StaticVar::activateMissionPath);  // the minimap draws the route from here
    ASSERT_TRUE(ctx.FramesUntil([] { return StaticVar::passengerSit; }, 10.0));
    game::PassengerController& passenger = *game::PassengerController::instance;
    EXPECT_EQ(passenger.GetEntity().GetTransform().Parent(),
              ctx.Car()->GetEntity().GetTransform().Find("PassengerSeat"));

    // Along what is left of the minimap's route, to the finish bay.
    auto* line = ctx.Find<game::MinimapLineRenederer>();
    ASSERT_NE(line, nullptr);
    std::vector<engine::Vector3> route;
    for (std::size_t i = 1; i < line->w[0].waypoints.size(); ++i)
        route.push_back(line->w[0].waypoints[i]->GetTransform().Position());
    // The route runs along the roads' middle; the car keeps to the left half, clear of the oncoming
    // traffic, which stops for it rather than pushing it aside.
    route = traffic::OffsetToLeft(route, 2.0f);
    route.push_back(ctx.PositionOf(*finish));
    // The finish fires as the car slows below 1 m/s in the bay, before it has quite stopped.
    ASSERT_TRUE(ctx.DriveAlong(route, DrivingScenarioContext::kCitySpeed, [&] { return finish->oneTime; }));

    EXPECT_EQ(DataManager::GetRupees(), 700 + 1500);
    EXPECT_EQ(DataManager::GetLevel(), "0,1");
    EXPECT_EQ(StaticVar::doubleWinAmount, 1500);
    EXPECT_FALSE(StaticVar::passengerSit);  // dropped at the finish
    EXPECT_EQ(passenger.GetEntity().GetTransform().Parent(), nullptr);
    ctx.Seconds(1.9);
    EXPECT_FALSE(ctx.IsShown("WinPanel"));
    ctx.Seconds(0.2);
    ASSERT_TRUE(ctx.IsShown("WinPanel"));
    EXPECT_EQ(ctx.TextOf("WinAmountText").text, "1500");

    ctx.Press("NextButton");
    ASSERT_TRUE(ctx.Engine().Scenes().IsLoading());
    ASSERT_TRUE(ctx.WaitForScene(BuildIndex::kPlains));
    ctx.Frames(2);
    EXPECT_EQ(StaticVar::missionNo, 1);
    EXPECT_EQ(StaticVar::constantMissionNo, 1);
    auto* next = ctx.Find<game::MissionManager>();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->missionNo, 1);
    EXPECT_LT(Distance(ctx.CarPosition(),
                       game::MissionActivator::Instance->carSpawnLocation[1]->GetTransform().Position()),
              1.0f);
}

INSTANTIATE_TEST_SUITE_P(Clocks, CareerMissionScenario, safar::testing::BothClocks(),
                         safar::testing::ClockName);

}  // namespace
