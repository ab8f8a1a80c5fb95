// Missions 1 and 2 of the career (global 0 and 1) played from the mission menu with the keyboard
// alone, the way a player drives by the HUD: the test reads only what the screen shows (the top
// bar's objective and distance, the speed gauge, the minimap's lines and its arrow, the toasts, the
// win panel) and holds W, S, A, D and space. It follows the minimap's amber line to the pickup,
// stops in the bay until the passenger is on board, follows the green line to the drop-off, stops
// there, and presses NEXT on the win panel; both missions are won and paid.

#include <string>

#include <gtest/gtest.h>

#include "game/driving/MissionManager.h"
#include "game/profile/DataManager.h"
#include "game/profile/StaticVar.h"
#include "tests/scenario/driving/DrivingScenarioContext.h"
#include "tests/scenario/driving/HudDriver.h"

namespace {

using safar::testing::DrivingScenarioContext;
using safar::testing::HudDriver;

class KeyboardCareerScenario : public ::testing::TestWithParam<safar::testing::ScenarioClock> {
protected:
    DrivingScenarioContext ctx{GetParam()};

    // The reward of a mission, as the missions' content gives it to the drive's finish.
    int Reward(int mission) {
        const auto* finish = ctx.Find<game::MissionManager>();
        EXPECT_NE(finish, nullptr);
        return finish ? finish->winPrice.at(std::size_t(mission)) : -1;
    }

    // One mission from its first frame to the win panel, by the HUD, and its reward paid.
    void PlayMission(HudDriver& player, int rupeesBefore, int reward) {
        ASSERT_NO_FATAL_FAILURE(player.PlayToTheWin());
        EXPECT_EQ(ctx.TextOf("WinAmountText").text, std::to_string(reward));
        EXPECT_EQ(game::DataManager::GetRupees(), rupeesBefore + reward);
    }
};

TEST_P(KeyboardCareerScenario, TheFirstTwoMissionsArePlayedAndWonByTheHudAlone) {
    game::DataManager::SetRupees(0);
    ctx.StartCareer(0);
    HudDriver player(ctx.Engine());
    ASSERT_NO_FATAL_FAILURE(PlayMission(player, 0, Reward(0)));
    EXPECT_EQ(game::DataManager::GetLevel(), "0,1");

    ctx.Press("NextButton");
    ASSERT_TRUE(ctx.WaitForScene(game::BuildIndex::kPlains));
    ctx.Frames(2);
    ASSERT_EQ(game::StaticVar::constantMissionNo, 1);
    ASSERT_NO_FATAL_FAILURE(PlayMission(player, Reward(0), Reward(1)));
    EXPECT_EQ(game::DataManager::GetLevel(), "0,1,2");
}

INSTANTIATE_TEST_SUITE_P(Clocks, KeyboardCareerScenario, safar::testing::BothClocks(),
                         safar::testing::ClockName);

}  // namespace
