// The mission menu as the player meets it: reached from the main menu's career through the garage's
// continue, the carousel dragged by the pointer, the missions clicked, and the menu's other buttons
// (gift video, settings, links, sign-in, exit, home).

#include <chrono>
#include <string>
#include <string_view>
#include <thread>

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/driving/MissionUIManager.h"
#include "game/driving/ScrollRect.h"
#include "game/profile/DataManager.h"
#include "game/profile/StaticVar.h"
#include "game/scenes/BuildList.h"
#include "game/scenes/MissionMenuScene.h"
#include "game/services/AdManager.h"
#include "game/services/Playgameservices.h"
#include "packages/ads/Sdk.h"
#include "tests/scenario/flow/MenuScenarioContext.h"
#include "tests/support/GiftSeed.h"

namespace {

using game::BuildIndex;
using game::DataManager;
using game::MissionMenuScene;
using game::MissionUIManager;
using game::StaticVar;

class MissionMenuScenario : public ::testing::TestWithParam<safar::testing::ScenarioClock> {
protected:
    // Career from the main menu: the garage, then its continue with the car the player owns.
    void OpenMissionMenu() { ASSERT_TRUE(ctx.OpenMissionMenu()); }

    engine::UiSystem& Ui() { return ctx.Scene().System<engine::UiSystem>(); }
    engine::Vector2 CentreOf(std::string_view name) {
        engine::Entity* entity = ctx.Named(name);
        EXPECT_NE(entity, nullptr) << name;
        return entity ? entity->GetComponent<engine::RectTransform>()->ScreenRect().Center()
                      : engine::Vector2{};
    }
    void Click(std::string_view name) { ctx.Click(name); }
    // A finger on the middle of the carousel moved sideways by pixels (negative: to the left) over a
    // few frames and lifted, then a second for the glide. Fed through the engine's input, as the
    // player's finger arrives.
    void Swipe(float pixels) {
        engine::Input& input = engine::Input::Current();
        engine::Vector2 at = CentreOf("MissionScroll");
        input.MovePointer(at);
        input.PressPointerButton(0);
        ctx.Frames(1);
        for (int step = 0; step < 10; ++step) {
            at.x += pixels / 10.0f;
            input.MovePointer(at);
            ctx.Frames(1);
        }
        input.ReleasePointerButton(0);
        ctx.Seconds(1.0);
    }
    // SIGN IN with a sign-in that will be refused, then a cloud save asked for while it is under way:
    // by HOME's clean-up, or by the menu's own save.
    void ExpectSaveNotMadeToasted(bool home) {
        OpenMissionMenu();
        auto refused = safar::testing::GameTestContext::Fast();
        refused.signInRefused = true;
        refused.latencyMs = 300;
        ctx.Client(refused);
        Click("SignInButton");
        if (home) {
            Click("HomeButton");
            // The refusal arrives in the next frame, while the menu still stands before the load.
            std::this_thread::sleep_for(std::chrono::milliseconds(3 * refused.latencyMs));
        } else {
            MissionUIManager::Insance->SaveGamedata();
        }
        const auto toasted = [&] {
            return ctx.IsShown("Toast") &&
                   ctx.TextOf("ToastMessage").text == game::Playgameservices::kSaveNotMade;
        };
        ASSERT_TRUE(ctx.RunUntil(toasted));
        EXPECT_EQ(ctx.Scene().BuildIndex(), home ? BuildIndex::kMainMenu : BuildIndex::kMissionMenu);
        ctx.Seconds(1.0);
        EXPECT_TRUE(toasted()) << "it stays for two seconds";
        ctx.Seconds(1.2);
        EXPECT_FALSE(ctx.IsShown("Toast"));
        EXPECT_FALSE(StaticVar::isLoging);
    }

    float StripX() { return ctx.Named("Content")->GetComponent<engine::RectTransform>()->anchoredPosition.x; }
    game::ScrollRect& Carousel() { return *ctx.Scene().FindObjectOfType<game::ScrollRect>(); }
    bool Open(int mission) {
        const std::string n = std::to_string(mission);
        auto* button = ctx.Named("MissionButton" + n)->GetComponent<engine::Button>();
        auto* lock = ctx.Named("MissionLock" + n)->GetComponent<engine::Image>();
        EXPECT_EQ(lock->IsEnabled(), !button->IsInteractable()) << "the lock of mission " << mission;
        return button->IsInteractable();
    }

    safar::testing::MenuScenarioContext ctx{GetParam()};
};

TEST_P(MissionMenuScenario, CareerThroughTheGarageShowsTheUnlockedMissionsOpenAndNoBanner) {
    DataManager::SetLevel("1,2");
    OpenMissionMenu();
    ASSERT_TRUE(MissionUIManager::Insance);
    for (int mission = 0; mission < MissionUIManager::kMissionCount; ++mission)
        EXPECT_EQ(Open(mission), mission <= 2) << "mission " << mission;
    EXPECT_TRUE(ads::Sdk::VisibleBanners().empty());
    EXPECT_FLOAT_EQ(StripX(), 0.0f) << "mission 0 in the middle";
}

TEST_P(MissionMenuScenario, SwipesGlideToTheNearestMission) {
    OpenMissionMenu();
    constexpr float kSpacing = MissionMenuScene::kMissionSpacing;
    struct Step {
        float pixels;
        int mission;  // the one in the middle afterwards
    };
    const Step steps[] = {
        {-0.6f * kSpacing, 1},                         // past half-way: on to the next
        {-0.4f * kSpacing, 1},                         // short of half-way: back
        {-1.2f * kSpacing, 2},  {4.0f * kSpacing, 0},  // beyond the first mission
        {-30.0f * kSpacing, 9},                        // beyond the last
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.pixels);
        Swipe(step.pixels);
        EXPECT_FALSE(ctx.Engine().Scenes().IsLoading()) << "a swipe that began on mission 0 started it";
        EXPECT_EQ(Carousel().minButtonNo, step.mission);
        EXPECT_NEAR(StripX(), -kSpacing * float(step.mission), 0.5f);
        EXPECT_NEAR(CentreOf("MissionButton" + std::to_string(step.mission)).x, CentreOf("MissionScroll").x,
                    0.5f);
    }
}

TEST_P(MissionMenuScenario, AnOpenMissionStartsOnTheFirstMapAfterAnInterstitial) {
    DataManager::SetLevel("1,2");
    OpenMissionMenu();
    Swipe(-2.0f * MissionMenuScene::kMissionSpacing);
    ASSERT_EQ(Carousel().minButtonNo, 2);
    EXPECT_EQ(StaticVar::missionNo, 0);
    Click("MissionButton2");
    EXPECT_EQ(ads::Sdk::Stats().interstitialShows, 1);
    EXPECT_EQ(StaticVar::missionNo, 2);
    EXPECT_EQ(StaticVar::constantMissionNo, 2);
    EXPECT_TRUE(ctx.IsShown("LoadingPanel"));
    ASSERT_TRUE(ctx.WaitForScene(BuildIndex::kPlains));
}

TEST_P(MissionMenuScenario, ALockedMissionStaysOnTheMenu) {
    OpenMissionMenu();
    Swipe(-MissionMenuScene::kMissionSpacing);
    ASSERT_EQ(Carousel().minButtonNo, 1);
    Click("MissionButton1");
    ctx.Seconds(0.5);
    EXPECT_FALSE(ctx.Engine().Scenes().IsLoading());
    EXPECT_EQ(ctx.ActiveScene(), BuildIndex::kMissionMenu);
    EXPECT_EQ(ads::Sdk::Stats().interstitialShows, 0);
}

TEST_P(MissionMenuScenario, AMissionFinishedElsewhereOpensTheNextWhileTheMenuShows) {
    OpenMissionMenu();
    ASSERT_FALSE(Open(1));
    DataManager::SetLevel("1");  // as a cloud copy read in the background would
    ctx.Frames(1);
    EXPECT_TRUE(Open(1));
}

TEST_P(MissionMenuScenario, TheGiftVideoGrantsARandomGiftAndToastsItHereForTwoSeconds) {
    struct Case {
        int draw;  // AdManager::kRandomGifts
        std::int32_t gold;
        std::int32_t rupees;
        const char* message;
    };
    DataManager::SetRupees(500);
    OpenMissionMenu();
    std::int32_t gold = 0;
    std::int32_t rupees = 500;
    for (const Case& c : {Case{0, 5, 0, "Congratulations you won 5 Gold"},
                          Case{2, 0, 2000, "Congratulations you won 2000 Coins"}}) {
        SCOPED_TRACE(c.message);
        ASSERT_TRUE(ctx.RunUntil([] { return game::AdManager::Instance->rewardedAd->IsLoaded(); }));
        safar::testing::SeedForGift(c.draw);
        StaticVar::showAdRewardToast = 0;  // the button puts it back to this screen's
        Click("RewardVideoButton");
        EXPECT_EQ(StaticVar::showAdRewardToast, MissionUIManager::kGiftToastScreen);
        gold += c.gold;
        rupees += c.rupees;
        ASSERT_TRUE(ctx.RunUntil(
            [&] { return DataManager::GetGold() == gold && DataManager::GetRupees() == rupees; }));
        EXPECT_TRUE(ctx.IsShown("Toast"));
        EXPECT_EQ(ctx.TextOf("ToastMessage").text, c.message);
        ctx.Seconds(1.9);
        EXPECT_TRUE(ctx.IsShown("Toast"));
        ctx.Seconds(0.2);
        EXPECT_FALSE(ctx.IsShown("Toast"));
    }
}

TEST_P(MissionMenuScenario, SettingsPanelOpensAndClosesWithTheClockRunning) {
    OpenMissionMenu();
    Click("SettingsButton");
    EXPECT_TRUE(ctx.IsShown("SettingPanel"));
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
    Click("CloseSettingButton");
    EXPECT_FALSE(ctx.IsShown("SettingPanel"));
}

TEST_P(MissionMenuScenario, SocialButtonsOpenTheConfiguredAddresses) {
    OpenMissionMenu();
    Click("InstagramButton");
    Click("YoutubeButton");
    const std::vector<std::string> expected = {"https://instagram.example/safar",
                                               "https://youtube.example/safar"};
    EXPECT_EQ(engine::Application::OpenedUrls(), expected);
}

TEST_P(MissionMenuScenario, SignInSignsInAPlayerWhoStartedOffline) {
    OpenMissionMenu();  // no games-service client yet: the start's sign-in found none
    ASSERT_FALSE(StaticVar::isLoging);
    ctx.Client();
    Click("SignInButton");
    EXPECT_TRUE(ctx.RunUntil([] { return StaticVar::isLoging; }));
}

// A cloud save asked for while SIGN IN is under way waits for the sign-in; when the sign-in then
// fails, the player is told on the screen that is up: the mission menu, or the main menu when the
// save was HOME's (the toast waits for the load).
TEST_P(MissionMenuScenario, ASaveThatWaitedForAFailedSignInIsToastedHere) {
    ExpectSaveNotMadeToasted(false);
}

TEST_P(MissionMenuScenario, HomesSaveThatWaitedForAFailedSignInIsToastedOnTheMainMenu) {
    ExpectSaveNotMadeToasted(true);
}

TEST_P(MissionMenuScenario, ExitQuitsTheGame) {
    OpenMissionMenu();
    Click("ExitButton");
    EXPECT_TRUE(engine::Application::IsQuitRequested());
}

TEST_P(MissionMenuScenario, HomeReturnsToTheMainMenuWithAFreshAdManager) {
    OpenMissionMenu();
    Click("HomeButton");
    ASSERT_TRUE(ctx.WaitForScene(BuildIndex::kMainMenu));
    ctx.Frames(2);
    EXPECT_TRUE(ctx.IsShown("CareerButton"));
    EXPECT_FALSE(StaticVar::backToHome);
    // The old manager went with the clean-up; the menu's fresh one set the SDK up again.
    EXPECT_TRUE(game::AdManager::Instance);
    EXPECT_EQ(ads::Sdk::Stats().initializations, 2);
}

INSTANTIATE_TEST_SUITE_P(Clocks, MissionMenuScenario, safar::testing::BothClocks(),
                         safar::testing::ClockName);

}  // namespace
