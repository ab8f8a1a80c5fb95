// The two-map missions: the opening leg of mission 8 ends in the first map's gate, which opens the
// second map with the passenger seated in the car; there mission 8 closes at the monument, whose
// laser show comes before the win panel.

#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/math/Rotation.h"
#include "engine/ui/Button.h"
#include "game/driving/MinimapLineRenederer.h"
#include "game/driving/MissionActivator.h"
#include "game/driving/MissionManager.h"
#include "game/profile/DataManager.h"
#include "game/profile/StaticVar.h"
#include "game/scenes/BuildList.h"
#include "tests/scenario/driving/DrivingScenarioContext.h"

namespace {

using game::BuildIndex;
using game::DataManager;
using game::StaticVar;
using safar::testing::DrivingScenarioContext;

class MapGateScenario : public ::testing::TestWithParam<safar::testing::ScenarioClock> {
protected:
    DrivingScenarioContext ctx{GetParam()};

    // The positions of the live route of a mission, from its entry `from` to its end.
    std::vector<engine::Vector3> Route(int missionNo, std::size_t from) {
        auto* line = ctx.Find<game::MinimapLineRenederer>();
        EXPECT_NE(line, nullptr);
        std::vector<engine::Vector3> points;
        if (!line || std::size_t(missionNo) >= line->w.size()) return points;
        const auto& route = line->w[std::size_t(missionNo)].waypoints;
        for (std::size_t i = from; i < route.size(); ++i)
            points.push_back(route[i]->GetTransform().Position());
        return points;
    }
    // Puts the car at the third-last point of the route, facing the next, and drives it along the
    // rest (to the finish or the gate) until done() holds.
    bool DriveTheLastStretch(std::vector<engine::Vector3> route, const std::function<bool()>& done) {
        if (route.size() < 3) return false;
        const std::size_t from = route.size() - 3;
        ctx.PlaceCar(route[from], engine::LookRotation(route[from + 1] - route[from]));
        route.erase(route.begin(), route.begin() + std::ptrdiff_t(from + 1));
        return ctx.DriveAlong(route, DrivingScenarioContext::kCitySpeed, done);
    }
};

TEST_P(MapGateScenario, TheGateTakesMissionEightToTheSecondMapWithThePassengerSeated) {
    ctx.StartCareer(8);
    StaticVar::restart = true;  // as after a restart of mission 8: the gate clears it
    const std::vector<engine::Vector3> route = Route(8, 1);
    ASSERT_TRUE(DriveTheLastStretch(route, [&] { return ctx.Engine().Scenes().IsLoading(); }));
    ASSERT_TRUE(ctx.WaitForScene(BuildIndex::kCoast));
    EXPECT_EQ(StaticVar::missionNo, 0);
    EXPECT_EQ(StaticVar::constantMissionNo, 8);
    EXPECT_FALSE(StaticVar::restart);

    ctx.Frames(2);
    ASSERT_NE(ctx.Car(), nullptr);
    auto* finish = ctx.Find<game::MissionManager>();
    ASSERT_NE(finish, nullptr);
    EXPECT_EQ(finish->missionNo, 8);
    engine::Entity& passenger = *game::MissionActivator::Instance->characters.at(0);
    EXPECT_TRUE(passenger.ActiveInHierarchy());
    EXPECT_EQ(passenger.GetTransform().Parent(), ctx.Car()->GetEntity().GetTransform().Find("PassengerSeat"));
    EXPECT_EQ(passenger.GetComponent<engine::Animator>()->GetInteger("PlayerState"), 2);
}

TEST_P(MapGateScenario, MissionEightClosesAtTheMonumentWithTheLaserShowBeforeTheWinPanel) {
    DataManager::SetRupees(0);
    ctx.StartCareer(8);
    ctx.EnterSecondMapAsTheGateDoes();
    auto* finish = ctx.Find<game::MissionManager>();
    ASSERT_NE(finish, nullptr);
    ASSERT_TRUE(DriveTheLastStretch(Route(0, 0), [&] { return finish->oneTime; }));
    const std::int32_t paid = DataManager::GetRupees();  // at the finish
    EXPECT_GT(paid, 0);
    ctx.Seconds(2.1);
    ASSERT_TRUE(ctx.IsShown("LaserShowPanel"));
    EXPECT_FALSE(ctx.IsShown("WinPanel"));

    ctx.Press("StartLaserShowButton");
    ctx.Frames(2);
    EXPECT_FALSE(ctx.IsShown("DrivingCanvas"));  // the show hides the HUD and takes the car away
    EXPECT_EQ(ctx.Car(), nullptr);
    ctx.Seconds(54.8);
    EXPECT_FALSE(ctx.IsShown("WinPanel"));
    ctx.Seconds(0.3);
    ASSERT_TRUE(ctx.IsShown("WinPanel"));
    // What is shown is what was paid, and the doubled win twice it.
    EXPECT_EQ(ctx.TextOf("WinAmountText").text, std::to_string(paid));
    EXPECT_TRUE(ctx.Named("NextButton")->GetComponent<engine::Button>()->IsInteractable());
    EXPECT_EQ(DataManager::GetRupees(), paid);
    ctx.WaitForRewardedVideo();
    ctx.Press("DoubleRewardButton");
    ctx.SettleAds();
    EXPECT_EQ(ctx.TextOf("WinAmountText").text, std::to_string(2 * paid));
    EXPECT_EQ(DataManager::GetRupees(), 2 * paid);
}

TEST_P(MapGateScenario, MissionNineClosesOnTheSecondMapWithNoNextMission) {
    DataManager::SetRupees(0);
    ctx.Store().SetString(DataManager::kLevelKey, "0,1,2,3,4,5,6,7,8,9");  // every mission open
    ctx.StartCareer(9);
    ctx.EnterSecondMapAsTheGateDoes();
    auto* finish = ctx.Find<game::MissionManager>();
    ASSERT_NE(finish, nullptr);
    EXPECT_EQ(finish->missionNo, 9);
    ASSERT_EQ(finish->winPrice.size(), 10u);
    const std::int32_t reward = finish->winPrice[9];  // the missions' content
    EXPECT_GT(reward, 0);
    ASSERT_TRUE(DriveTheLastStretch(Route(1, 0), [&] { return finish->oneTime; }));
    EXPECT_EQ(DataManager::GetRupees(), reward);
    EXPECT_EQ(DataManager::GetLevel(), "0,1,2,3,4,5,6,7,8,9,10");
    ctx.Seconds(2.1);
    ASSERT_TRUE(ctx.IsShown("WinPanel"));
    EXPECT_FALSE(ctx.IsShown("LaserShowPanel"));
    EXPECT_EQ(ctx.TextOf("WinAmountText").text, std::to_string(reward));
    EXPECT_FALSE(ctx.Named("NextButton")->GetComponent<engine::Button>()->IsInteractable());
}

INSTANTIATE_TEST_SUITE_P(Clocks, MapGateScenario, safar::testing::BothClocks(), safar::testing::ClockName);

}  // namespace
