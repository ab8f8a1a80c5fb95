// The main menu as the player meets it: balances, panels, links, the splash logo, the silent log,
// the gift toast, the leaderboard and the exit.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/render/Shader.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/flow/LoadingScreen.h"
#include "game/flow/MainmenuManager.h"
#include "game/profile/DataManager.h"
#include "game/profile/StaticVar.h"
#include "game/services/AdManager.h"
#include "packages/ads/Sdk.h"
#include "packages/gameservices/GamesClient.h"
#include "tests/scenario/flow/MenuScenarioContext.h"
#include "tests/support/GiftSeed.h"

namespace {

using game::DataManager;
using game::StaticVar;

// On the clock of the parameter: the clock alone, or a table's case and its clock.
template <class Param>
class MainMenuOn : public ::testing::TestWithParam<Param> {
protected:
    // The parameter is a bare clock or a tuple holding one, and ClockOf takes the clock from
    // either form. GetParam belongs to a base that depends on Param, so it is found only through
    // this.
    safar::testing::MenuScenarioContext ctx{safar::testing::ClockOf(this->GetParam())};
};
using MainMenuScenario = MainMenuOn<safar::testing::ScenarioClock>;

TEST_P(MainMenuScenario, EnteringShowsAbbreviatedBalancesEndsFreeRideAndShowsTheBanner) {
    // Balances and flags are set before Start, so the menu meets them as it enters. 1234567 is
    // shown in millions as 1.234567M, while 25 stays a plain number.
    DataManager::SetRupees(1234567);
    DataManager::SetGold(25);
    StaticVar::freeMode = true;
    StaticVar::backToHome = true;
    ctx.Start();
    EXPECT_EQ(ctx.TextOf("RupeeText").text, "1.234567M");
    EXPECT_EQ(ctx.TextOf("GoldText").text, "25");
    EXPECT_FALSE(StaticVar::freeMode);
    EXPECT_FALSE(StaticVar::backToHome);
    // The banner comes some frames after the menu, so frames are run until one is visible before
    // they are counted.
    ASSERT_TRUE(ctx.RunUntil([] { return !ads::Sdk::VisibleBanners().empty(); }));
    EXPECT_EQ(ads::Sdk::VisibleBanners().size(), 1u);
}

TEST_P(MainMenuScenario, FirstFrameWarmsUpTheCustomShaderVariants) {
    // The result is dropped: requests made before the menu starts must not count towards the two
    // expected below.
    engine::Shader::TakeWarmupRequests();
    ctx.Start();
    const auto requests = engine::Shader::TakeWarmupRequests();
    // Asserted before the loop, which would pass without checking a thing on an empty list.
    ASSERT_EQ(requests.size(), 2u);
    for (const auto& request : requests) EXPECT_EQ(request.shader->Name(), engine::Shader::kStandard);
}

TEST_P(MainMenuScenario, LogIsSilentAfterTheMenusFirstFrameAlsoForOtherScreens) {
    ctx.Start();
    EXPECT_FALSE(engine::Log::IsEnabled());
    // Counted after Start, so lines logged while the menu came up do not matter, only those the
    // press would add.
    const std::size_t linesBefore = engine::Log::Lines().size();
    ctx.Press("ExitButton");
    // Shows that the press reached the exit code; without it a silent log would prove nothing.
    EXPECT_TRUE(engine::Application::IsQuitRequested());
    EXPECT_FALSE(engine::Log::Contains("Exit is CALLED"));
    EXPECT_EQ(engine::Log::Lines().size(), linesBefore);
}

TEST_P(MainMenuScenario, SettingsAndFreeRidePanelsAreNeverOpenTogether) {
    ctx.Start();
    EXPECT_FALSE(ctx.IsShown("SettingPanel"));
    EXPECT_FALSE(ctx.IsShown("FreeModePanel"));
    // Press calls the button itself and not the pointer, so the splash logo still lying over the
    // menu does not take it.
    ctx.Press("SettingsButton");
    EXPECT_TRUE(ctx.IsShown("SettingPanel"));
    ctx.Press("FreeRideButton");
    EXPECT_TRUE(ctx.IsShown("FreeModePanel"));
    EXPECT_FALSE(ctx.IsShown("SettingPanel"));
    ctx.Press("SettingsButton");
    EXPECT_TRUE(ctx.IsShown("SettingPanel"));
    EXPECT_FALSE(ctx.IsShown("FreeModePanel"));
    ctx.Press("CloseSettingButton");
    EXPECT_FALSE(ctx.IsShown("SettingPanel"));
    // The settings press above closed this panel, so it is opened again to try its own close
    // button.
    ctx.Press("FreeRideButton");
    ctx.Press("CloseFreeModeButton");
    EXPECT_FALSE(ctx.IsShown("FreeModePanel"));
}

TEST_P(MainMenuScenario, PointerClickOnTheSettingsButtonOpensItsPanelOnceTheLogoHasGone) {
    ctx.Start();
    ctx.Seconds(2.2);  // the splash logo covers the menu until then
    auto* rect = ctx.Named("SettingsButton")->GetComponent<engine::RectTransform>();
    const engine::Vector2 centre = rect->ScreenRect().Center();
    auto& ui = ctx.Scene().System<engine::UiSystem>();
    // Down and up go through the UI system at one point, so an element lying over the button would
    // take the click.
    ui.PointerDown(centre);
    ui.PointerUp(centre);
    EXPECT_TRUE(ctx.IsShown("SettingPanel"));
}

TEST_P(MainMenuScenario, SocialButtonsOpenTheirConfiguredAddressesAndOtherNamesNothing) {
    ctx.Start();
    ctx.Press("InstagramButton");
    ctx.Press("FacebookButton");
    ctx.Press("YoutubeButton");
    const std::vector<std::string> expected = {
        "https://instagram.example/safar", "https://facebook.example/safar", "https://youtube.example/safar"};
    // Vector equality also checks order and number: one address for each press, in the order
    // pressed.
    EXPECT_EQ(engine::Application::OpenedUrls(), expected);

    game::MainmenuManager& menu = *game::MainmenuManager::Instance;
    menu.socialLinks["Twitter"] = "https://twitter.example/safar";  // configured, but not one of the three
    // An empty name, a configured but unsupported one, a wrong case and a trailing space: names
    // must match exactly, and the list of opened addresses stays as it was.
    for (const char* name : {"", "Twitter", "instagram", "Instagram "}) menu.OpenLink(name);
    EXPECT_EQ(engine::Application::OpenedUrls(), expected);
}

TEST_P(MainMenuScenario, SplashLogoShowsOnTheFirstStartOfTheRunOnly) {
    ctx.Start();
    EXPECT_TRUE(ctx.IsShown("Logo"));
    EXPECT_FALSE(StaticVar::firstLoad);
    ctx.Seconds(2.2);
    EXPECT_EQ(ctx.Named("Logo"), nullptr) << "destroyed after 2.1 seconds";

    ctx.Press("GarageButton");
    ASSERT_TRUE(ctx.WaitForScene(game::BuildIndex::kGarage));
    ctx.Press("HomeButton");
    ASSERT_TRUE(ctx.WaitForScene(game::BuildIndex::kMainMenu));
    ctx.Frames(2);
    // Named also finds inactive entities, so this tells a logo that is present but hidden from one
    // destroyed; IsShown is false for both.
    ASSERT_NE(ctx.Named("Logo"), nullptr);
    EXPECT_FALSE(ctx.IsShown("Logo"));
}

TEST_P(MainMenuScenario, EachMapOfTheFreeRidePanelIsReachedByWayOfTheGarageOrStraight) {
    struct Case {
        const char* button;
        int firstScene;  // where the press leads
        // The free ride map remembered in StaticVar. By way of the garage it differs from
        // firstScene; for the straight buttons the two are equal.
        int map;
    };
    for (const Case& c :
         {Case{"PlainsButton", game::BuildIndex::kGarage, game::BuildIndex::kFreeRidePlains},
          Case{"CoastButton", game::BuildIndex::kGarage, game::BuildIndex::kFreeRideCoast},
          Case{"PlainsNowButton", game::BuildIndex::kFreeRidePlains, game::BuildIndex::kFreeRidePlains},
          Case{"CoastNowButton", game::BuildIndex::kFreeRideCoast, game::BuildIndex::kFreeRideCoast}}) {
        SCOPED_TRACE(c.button);
        // Loads the main menu afresh for each case, so one context serves all four whatever scene
        // the last one ended in.
        ctx.Start();
        ctx.Press("FreeRideButton");
        // A hidden button ignores Press, so a panel that failed to open is reported here and not
        // as a scene that never came.
        ASSERT_TRUE(ctx.IsShown(c.button));
        ctx.Press(c.button);
        ASSERT_TRUE(ctx.WaitForScene(c.firstScene));
        EXPECT_TRUE(StaticVar::freeMode);
        EXPECT_EQ(StaticVar::freeRideSceneNo, c.map);
    }
}

struct GiftToastCase {
    int draw;
    const char* message;
    // Both texts are the balances after the gift, counted from 500 rupees and no gold.
    const char* rupeeText;
    const char* goldText;
};

// GoogleTest finds this by the argument's type and prints the message in place of the struct's raw
// bytes.
void PrintTo(const GiftToastCase& c, std::ostream* os) {
    *os << c.message;
}

using GiftToastScenario = MainMenuOn<std::tuple<GiftToastCase, safar::testing::ScenarioClock>>;

TEST_P(GiftToastScenario, RewardVideoButtonGrantsAGiftAndToastsItForTwoSeconds) {
    const GiftToastCase& c = std::get<0>(GetParam());
    DataManager::SetRupees(500);
    ctx.Start();
    ASSERT_TRUE(ctx.RunUntil([] { return game::AdManager::Instance->rewardedAd->IsLoaded(); }));
    // Seeded after the frames that load the ad, right before the press, so random draws made in
    // those frames cannot shift the gift.
    safar::testing::SeedForGift(c.draw);
    StaticVar::showAdRewardToast = 2;  // the menu's button puts it back to its own
    ctx.Press("RewardVideoButton");
    // A gift is coins or gold, so the sum ends the wait for either kind.
    ASSERT_TRUE(ctx.RunUntil([] { return StaticVar::coinReward + StaticVar::goldReward > 0; }));
    EXPECT_TRUE(ctx.IsShown("Toast"));
    EXPECT_EQ(ctx.TextOf("ToastMessage").text, c.message);
    // For draw 2, 500 + 2000 = 2500 is shown as 2.5K and gold stays 0; for draw 0, rupees stay 500
    // and gold becomes 5.
    EXPECT_EQ(ctx.TextOf("RupeeText").text, c.rupeeText);
    EXPECT_EQ(ctx.TextOf("GoldText").text, c.goldText);
    // The two checks bracket the two seconds: still shown after 1.9 s, gone after 2.1 s.
    ctx.Seconds(1.9);
    EXPECT_TRUE(ctx.IsShown("Toast"));
    ctx.Seconds(0.2);
    EXPECT_FALSE(ctx.IsShown("Toast"));
}

INSTANTIATE_TEST_SUITE_P(Gifts, GiftToastScenario,
                         safar::testing::OnBothClocks(::testing::Values(
                             GiftToastCase{0, "Congratulations you got 5 Gold", "500", "5"},
                             GiftToastCase{2, "Congratulations you got 2000 Coins", "2.5K", "0"})),
                         safar::testing::CaseAndClockName<GiftToastCase>([](const GiftToastCase& c) {
                             // Named by the draw, since test names may not hold the spaces of the
                             // message.
                             return "Draw" + std::to_string(c.draw);
                         }));

TEST_P(MainMenuScenario, LeaderboardButtonOpensTheServicesLeaderboardOnceSignedIn) {
    gameservices::GamesClient& client = ctx.Client();
    ctx.Start();
    // Signing in takes frames of its own, and the button is pressed only once it is done.
    ASSERT_TRUE(ctx.RunUntil([] { return StaticVar::isLoging; }));
    ctx.Press("LeaderboardButton");
    // Asserted, so that the index below is never used on an empty list.
    ASSERT_EQ(client.ScreensShown().size(), 1u);
    EXPECT_EQ(client.ScreensShown()[0], gameservices::ServiceScreen::Leaderboards);
}

// The gift tests have a fixture type of their own, so this suite needs its own instantiation to
// run.
INSTANTIATE_TEST_SUITE_P(Clocks, MainMenuScenario, safar::testing::BothClocks(), safar::testing::ClockName);

}  // namespace
