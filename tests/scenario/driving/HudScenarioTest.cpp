// The driving HUD of a real driving scene, reached from the main menu: each of its buttons reaches the
// operation it stands for, and home leads back to the main menu.

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "game/driving/GameSceneUI.h"
#include "game/profile/StaticVar.h"
#include "game/scenes/BuildList.h"
#include "tests/scenario/driving/DrivingScenarioContext.h"

namespace {

using game::BuildIndex;
using game::StaticVar;
using safar::testing::DrivingScenarioContext;

class HudScenario : public ::testing::Test {
protected:
    DrivingScenarioContext ctx;
};

TEST_F(HudScenario, SettingsButtonPausesTheGameUntilThePanelIsClosed) {
    ctx.StartFreeRide(BuildIndex::kFreeRidePlains);
    ctx.Press("SettingsButton");
    EXPECT_TRUE(ctx.IsShown("SettingPanel"));
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    ctx.Press("CloseSettingButton");
    EXPECT_FALSE(ctx.IsShown("SettingPanel"));
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
}

TEST_F(HudScenario, TheVideoButtonsChooseTheirReward) {
    struct Case {
        const char* panel;  // shown first, as the game shows it
        const char* button;
        bool doubleReward, fuelReward;
    };
    ctx.StartFreeRide(BuildIndex::kFreeRidePlains);
    game::GameSceneUI& hud = *game::GameSceneUI::Instance;
    for (const Case& c : {Case{"WinPanel", "DoubleRewardButton", true, false},
                          Case{"RefuelMenu", "RefuelWatchAdButton", false, true}}) {
        SCOPED_TRACE(c.button);
        if (std::string_view(c.panel) == "WinPanel")
            hud.EnableWinpanel(1500, true);
        else
            hud.OpenRefuelMenu();
        ctx.Press(c.button);
        EXPECT_EQ(StaticVar::doubleReward, c.doubleReward);
        EXPECT_EQ(StaticVar::fuelReward, c.fuelReward);
        EXPECT_FALSE(StaticVar::tollReward);
    }
}

TEST_F(HudScenario, HomeReturnsFromEachFreeRideToTheMainMenu) {
    for (int scene : {BuildIndex::kFreeRidePlains, BuildIndex::kFreeRideCoast}) {
        SCOPED_TRACE(scene);
        ctx.StartFreeRide(scene);
        ctx.Press("HomeButton");
        ASSERT_TRUE(ctx.WaitForScene(BuildIndex::kMainMenu));
        ctx.Frames(2);
        EXPECT_TRUE(ctx.IsShown("CareerButton"));
    }
}

}  // namespace
