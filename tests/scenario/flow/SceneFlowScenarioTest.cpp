// Moving between the scenes of the build list from the main menu: the surviving managers, the loader's
// rules for each button, the interstitial before a drive and the home clean-up.

#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "game/flow/GeneralManager.h"
#include "game/flow/LoadingScreen.h"
#include "game/profile/StaticVar.h"
#include "game/services/AdManager.h"
#include "game/services/Playgameservices.h"
#include "packages/ads/Sdk.h"
#include "tests/scenario/flow/MenuScenarioContext.h"

namespace {

using game::BuildIndex;
using game::StaticVar;

// On the clock of the parameter: the clock alone, or a table's case and its clock.
template <class Param>
class SceneFlowOn : public ::testing::TestWithParam<Param> {
protected:
    void StartWithAdsLoaded() {
        ctx.Start();
        ASSERT_TRUE(ctx.RunUntil(safar::testing::MenuScenarioContext::AdsLoaded));
    }
    game::LoadingScreen& Loader() { return *ctx.Scene().FindObjectOfType<game::LoadingScreen>(); }

    safar::testing::MenuScenarioContext ctx{safar::testing::ClockOf(this->GetParam())};
};
using SceneFlowScenario = SceneFlowOn<safar::testing::ScenarioClock>;

TEST_P(SceneFlowScenario, MenuBringsEveryManagerOnceAndTheyOutliveSceneChanges) {
    StartWithAdsLoaded();
    game::GeneralManager* manager = game::GeneralManager::Instance.Get();
    game::Playgameservices* services = game::Playgameservices::Instance.Get();
    ASSERT_NE(manager, nullptr);
    ASSERT_NE(services, nullptr);
    ASSERT_NE(ctx.Scene().FindWithTag(game::AdManager::kTag), nullptr);

    ctx.Press("GarageButton");
    ASSERT_TRUE(ctx.WaitForScene(BuildIndex::kGarage));
    EXPECT_EQ(game::GeneralManager::Instance.Get(), manager);
    EXPECT_EQ(game::Playgameservices::Instance.Get(), services);
    EXPECT_TRUE(game::AdManager::Instance) << "kept across scenes";
    EXPECT_TRUE(ads::Sdk::VisibleBanners().empty()) << "the shopping garage removes the banner";

    ctx.Press("HomeButton");
    ASSERT_TRUE(ctx.WaitForScene(BuildIndex::kMainMenu));
    ctx.Frames(2);
    // The menu's own copies destroyed themselves; the first ones live on.
    EXPECT_EQ(game::GeneralManager::Instance.Get(), manager);
    EXPECT_EQ(ctx.Scene().FindObjectsOfType<game::GeneralManager>().size(), 1u);
    EXPECT_EQ(ctx.Scene().FindObjectsOfType<game::Playgameservices>().size(), 1u);
    // The ad manager was replaced by the menu's fresh one, which set the SDK up again.
    EXPECT_EQ(ctx.Scene().FindObjectsOfType<game::AdManager>().size(), 1u);
    EXPECT_EQ(ads::Sdk::Stats().initializations, 2);
    ASSERT_TRUE(ctx.RunUntil([] { return !ads::Sdk::VisibleBanners().empty(); }));
}

TEST_P(SceneFlowScenario, HomeCleanUpDestroysTheAdManagerAndLoadsAfterOneSecond) {
    StartWithAdsLoaded();
    ctx.Press("GarageButton");
    ASSERT_TRUE(ctx.WaitForScene(BuildIndex::kGarage));
    ctx.Press("HomeButton");
    const double pressedAt = engine::Time::UnscaledElapsedPrecise();
    ctx.Frames(1);
    EXPECT_FALSE(game::AdManager::Instance);
    EXPECT_EQ(ctx.Scene().FindWithTag(game::AdManager::kTag), nullptr);
    // Nothing loads before a second has passed; the load begins in the frame that passes it.
    while (engine::Time::UnscaledElapsedPrecise() - pressedAt < 1.0 - 1e-4) {
        ASSERT_FALSE(ctx.Engine().Scenes().IsLoading())
            << engine::Time::UnscaledElapsedPrecise() - pressedAt << " s";
        EXPECT_FALSE(ctx.IsShown("LoadingPanel"));
        ctx.Frames(1);
    }
    EXPECT_TRUE(ctx.Engine().Scenes().IsLoading())
        << engine::Time::UnscaledElapsedPrecise() - pressedAt << " s";
    ASSERT_TRUE(ctx.WaitForScene(BuildIndex::kMainMenu));
}

// The home clean-up's second is counted in real time: a clock that some screen left stopped does
// not hold the way home for good.
TEST_P(SceneFlowScenario, TheWayHomeIsTakenWithTheClockStopped) {
    StartWithAdsLoaded();
    ctx.Press("GarageButton");
    ASSERT_TRUE(ctx.WaitForScene(BuildIndex::kGarage));
    engine::Time::SetTimeScale(0.0f);
    ctx.Press("HomeButton");
    const bool home = ctx.WaitForScene(BuildIndex::kMainMenu);
    engine::Time::SetTimeScale(1.0f);
    EXPECT_TRUE(home);
}

// HOME in the garage before a free ride goes to the main menu, not into the ride the player was
// choosing a car for; the menu brings its fresh ad manager.
TEST_P(SceneFlowScenario, HomeFromTheFreeRideGarageGoesToTheMainMenu) {
    for (const char* map : {"PlainsButton", "CoastButton"}) {
        SCOPED_TRACE(map);
        StartWithAdsLoaded();
        ctx.Press("FreeRideButton");
        ctx.Press(map);
        ASSERT_TRUE(ctx.WaitForScene(BuildIndex::kGarage));
        ctx.Frames(2);
        ctx.Press("HomeButton");
        ASSERT_TRUE(ctx.WaitForScene(BuildIndex::kMainMenu));
        ctx.Frames(2);
        EXPECT_FALSE(StaticVar::freeMode);
        EXPECT_TRUE(ctx.IsShown("CareerButton"));
        EXPECT_TRUE(game::AdManager::Instance);
    }
}

TEST_P(SceneFlowScenario, CareerMissionShowsAnInterstitialSetsBothMissionFieldsAndLoadsTheFirstMap) {
    StartWithAdsLoaded();
    Loader().GetMissionNo(2);
    EXPECT_EQ(ads::Sdk::Stats().interstitialShows, 1);
    EXPECT_EQ(StaticVar::missionNo, 2);
    EXPECT_EQ(StaticVar::constantMissionNo, 2);
    ASSERT_TRUE(ctx.WaitForScene(BuildIndex::kPlains));
}

TEST_P(SceneFlowScenario, LoadSceneInFreeModeLoadsTheChosenFreeRideMapWhateverTheButtonPassed) {
    StartWithAdsLoaded();
    StaticVar::freeMode = true;
    StaticVar::freeRideSceneNo = BuildIndex::kFreeRidePlains;
    Loader().LoadScene(BuildIndex::kMissionMenu);
    EXPECT_EQ(ads::Sdk::Stats().interstitialShows, 1);
    EXPECT_TRUE(StaticVar::notInGarage);
    ASSERT_TRUE(ctx.WaitForScene(BuildIndex::kFreeRidePlains));
}

struct ButtonCase {
    const char* name;
    const char* panelButton;  // pressed first to open a panel, or null
    const char* button;
    int scene;
    // True also in a garage opened before a drive: all the rows below land in the garage scene,
    // and only the shop row expects false.
    bool notInGarage;
    bool freeMode;
    int afterContinue;  // the scene the garage's continue leads to, or -1 where it is not offered
};

void PrintTo(const ButtonCase& c, std::ostream* os) {
    *os << c.name;
}

using MenuButtonScenario = SceneFlowOn<std::tuple<ButtonCase, safar::testing::ScenarioClock>>;

TEST_P(MenuButtonScenario, LoadsItsSceneAndComesHome) {
    const ButtonCase& c = std::get<0>(GetParam());
    StartWithAdsLoaded();
    if (c.panelButton) ctx.Press(c.panelButton);
    ctx.Press(c.button);
    ASSERT_TRUE(ctx.IsShown("LoadingPanel"));
    ASSERT_TRUE(ctx.WaitForScene(c.scene));
    EXPECT_EQ(StaticVar::notInGarage, c.notInGarage);
    EXPECT_EQ(StaticVar::freeMode, c.freeMode);
    ctx.Frames(2);  // the banner goes by the garage's first frame at the latest
    EXPECT_TRUE(ads::Sdk::VisibleBanners().empty());
    if (c.afterContinue >= 0) {
        ASSERT_TRUE(ctx.IsShown("ContinueButton"));
        ctx.Press("ContinueButton");
        ASSERT_TRUE(ctx.WaitForScene(c.afterContinue));
    }

    ctx.Press("HomeButton");
    ASSERT_TRUE(ctx.WaitForScene(BuildIndex::kMainMenu));
    ctx.Frames(2);
    EXPECT_FALSE(StaticVar::freeMode);
    EXPECT_TRUE(ctx.IsShown("CareerButton"));
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, MenuButtonScenario,
    // Career and free ride pass through the garage before the drive; the shop garage offers no continue.
    safar::testing::OnBothClocks(::testing::Values(
        ButtonCase{"Career", nullptr, "CareerButton", BuildIndex::kGarage, true, false,
                   BuildIndex::kMissionMenu},
        ButtonCase{"Garage", nullptr, "GarageButton", BuildIndex::kGarage, false, false, -1},
        ButtonCase{"FreeRidePlains", "FreeRideButton", "PlainsButton", BuildIndex::kGarage, true, true,
                   BuildIndex::kFreeRidePlains},
        ButtonCase{"FreeRideCoast", "FreeRideButton", "CoastButton", BuildIndex::kGarage, true, true,
                   BuildIndex::kFreeRideCoast})),
    safar::testing::CaseAndClockName<ButtonCase>([](const ButtonCase& c) { return c.name; }));

INSTANTIATE_TEST_SUITE_P(Clocks, SceneFlowScenario, safar::testing::BothClocks(), safar::testing::ClockName);

}  // namespace
