// The mission menu screen: the locks from the Level list, the gift toast that the advertising manager
// runs on its own object, the reward choice of its video, the links with and without a main menu, and
// the registration of the screen.

#include <array>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiBuilder.h"
#include "game/driving/MissionUIManager.h"
#include "game/flow/MainmenuManager.h"
#include "game/profile/DataManager.h"
#include "game/profile/StaticVar.h"
#include "tests/support/GameTestContext.h"

namespace {

using game::DataManager;
using game::MissionUIManager;
using game::StaticVar;

// Stands for the advertising manager's object, which outlives the menu's scene.
class Runner final : public engine::Behaviour {};

// Builds the menu by hand and compares its buttons with the Level list. The menu reads the list on
// its first frame and again on UpdateMissionUI, so the tests run a frame after MakeMenu before
// they look at the buttons.
class MissionUIManagerTest : public ::testing::Test {
protected:
    // Each call makes a separate canvas and menu, so a test can have two menus alive at once. The
    // component registers itself as it is added, while its widgets are connected afterwards and
    // must be in place before the first frame.
    MissionUIManager& MakeMenu() {
        engine::Entity& canvas = engine::UiBuilder::MakeCanvas(ctx.Scene(), "Canvas", {1920.0f, 1080.0f});
        auto& menu = ctx.Make("MissionMenu").AddComponent<MissionUIManager>();
        for (int i = 0; i < MissionUIManager::kMissionCount; ++i) {
            engine::Button& button =
                engine::UiBuilder::MakeButton(canvas, "Mission" + std::to_string(i), {}, "");
            engine::Image& lock = engine::UiBuilder::MakeImage(button.GetEntity(), "Lock", {});
            menu.missionUI[std::size_t(i)] = {&button, &lock};
        }
        menu.settingPanel = &ctx.Make("SettingPanel", &canvas);
        menu.toast = &engine::UiBuilder::MakePanel(canvas, "Toast", {});
        menu.toastMessage = &engine::UiBuilder::MakeText(*menu.toast, "ToastMessage", {}, "");
        // Both panels start hidden, so a test that later finds one active knows the menu opened
        // it.
        menu.settingPanel->SetActive(false);
        menu.toast->SetActive(false);
        menu.socialLinks = game::ServicesConfig::Current().socialLinks;
        return menu;
    }
    // Returns which missions can be pressed and checks on the way that each lock image is the
    // opposite of its button. The check does not stop the test, so one run reports every mission
    // whose lock and button disagree.
    static std::array<bool, MissionUIManager::kMissionCount> Open(const MissionUIManager& menu) {
        std::array<bool, MissionUIManager::kMissionCount> open{};
        for (std::size_t i = 0; i < open.size(); ++i) {
            const bool usable = menu.missionUI[i].missionButton->IsInteractable();
            EXPECT_EQ(menu.missionUI[i].missionImage->IsEnabled(), !usable) << "the lock of mission " << i;
            open[i] = usable;
        }
        return open;
    }
    // Builds the expected state with everything else locked: Only({0, 1, 2}) is true at the first
    // three places and false after them. Comparing whole arrays also catches a mission opened by
    // mistake.
    static std::array<bool, MissionUIManager::kMissionCount> Only(std::initializer_list<int> missions) {
        std::array<bool, MissionUIManager::kMissionCount> open{};
        for (int i : missions) open[std::size_t(i)] = true;
        return open;
    }

    safar::testing::GameTestContext ctx;
};

// UpdateMissionUI is not called here, so the first frame alone must apply the list, which is
// "0,1,2" after the append.
TEST_F(MissionUIManagerTest, TheFirstFrameOpensExactlyTheMissionsOfTheLevelList) {
    DataManager::SetLevel("1,2");
    MissionUIManager& menu = MakeMenu();
    ctx.Frames(1);
    EXPECT_EQ(Open(menu), Only({0, 1, 2}));
}

// The cases build on each other, since SetLevel appends: after "1,2" and "4" the list is
// "0,1,2,4", and the third case fills the gap at 3. Their order therefore matters.
TEST_F(MissionUIManagerTest, EachRefreshFollowsTheLevelList) {
    MissionUIManager& menu = MakeMenu();
    ctx.Frames(1);
    struct Case {
        const char* unlocked;  // appended to Level, as each finish appends its next mission
        std::array<bool, MissionUIManager::kMissionCount> open;
    };
    const Case cases[] = {
        {"1,2", Only({0, 1, 2})},
        {"4", Only({0, 1, 2, 4})},  // an unlock out of order opens that mission alone
        {"3,5,6,7,8,9", Only({0, 1, 2, 3, 4, 5, 6, 7, 8, 9})},
    };
    EXPECT_EQ(Open(menu), Only({0}));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unlocked);
        ASSERT_TRUE(DataManager::SetLevel(c.unlocked));
        menu.UpdateMissionUI();
        EXPECT_EQ(Open(menu), c.open);
    }
    // A cloud copy of a profile with fewer missions replaces the list: those missions lock again.
    ctx.Store().SetString(DataManager::kLevelKey, "0,1");
    // The list was written straight to the store because SetLevel can only make it longer. The
    // refresh has to lock missions 2 to 9 again and not merely open new ones.
    menu.UpdateMissionUI();
    EXPECT_EQ(Open(menu), Only({0, 1}));
}

// The same listener serves both presses, so the count going from 0 to 1 shows that the lock held
// back the first click and that the listener was connected all along.
TEST_F(MissionUIManagerTest, ALockedMissionButtonIgnoresTheClick) {
    MissionUIManager& menu = MakeMenu();
    ctx.Frames(1);
    int clicks = 0;
    menu.missionUI[3].missionButton->onClick.AddListener([&] { ++clicks; });
    menu.missionUI[3].missionButton->Press();
    EXPECT_EQ(clicks, 0);
    DataManager::SetLevel("1,2,3");
    menu.UpdateMissionUI();
    menu.missionUI[3].missionButton->Press();
    EXPECT_EQ(clicks, 1);
}

// The toast text depends on which reward is set: 5 gold with 0 coins names Gold, 0 gold with 2000
// coins names Coins. Each round outlasts its toast, so the next one starts from a hidden panel.
TEST_F(MissionUIManagerTest, TheGiftToastNamesTheCurrencyOfTheGiftForItsSeconds) {
    struct Case {
        std::int32_t gold;
        std::int32_t coins;
        const char* message;
    };
    MissionUIManager& menu = MakeMenu();
    auto& runner = ctx.Make("AdManager").AddComponent<Runner>();
    ctx.Frames(1);
    for (const Case& c :
         {Case{5, 0, "Congratulations you won 5 Gold"}, Case{0, 2000, "Congratulations you won 2000 Coins"},
          Case{0, 5000, "Congratulations you won 5000 Coins"}}) {
        SCOPED_TRACE(c.message);
        StaticVar::goldReward = c.gold;
        StaticVar::coinReward = c.coins;
        runner.StartRoutine(menu.showToast(2.0f));
        // No frame has run since StartRoutine, so the routine must show the panel before its first
        // wait.
        EXPECT_TRUE(menu.toast->ActiveSelf());
        EXPECT_EQ(menu.toastMessage->text, c.message);
        ctx.Seconds(1.9);
        EXPECT_TRUE(menu.toast->ActiveSelf());
        ctx.Seconds(0.2);
        EXPECT_FALSE(menu.toast->ActiveSelf());
    }
}

// The routine belongs to the runner and so outlives the menu that created it. When its two seconds
// are over it has to notice that the menu and the panel are gone and finish by itself.
TEST_F(MissionUIManagerTest, AToastWhoseMenuIsGoneEndsWithoutTouchingAnything) {
    MissionUIManager& menu = MakeMenu();
    engine::Entity& ads = ctx.Make("AdManager");
    auto& runner = ads.AddComponent<Runner>();
    ctx.Frames(1);
    StaticVar::goldReward = 5;
    runner.StartRoutine(menu.showToast(2.0f));
    ctx.Scene().Destroy(menu.GetEntity());
    // The toast hangs under the canvas and not under the menu's entity, so it has to be destroyed
    // separately.
    ctx.Scene().Destroy(*menu.toast);
    ctx.Seconds(2.5);
    EXPECT_FALSE(MissionUIManager::Insance);
    EXPECT_FALSE(ads.HasRoutines());
}

// The values are set to the opposite of what is expected, so each check proves that ShowAd wrote
// the value. Clearing the toll, fuel and double flags leaves the random gift as the only reward
// asked for.
TEST_F(MissionUIManagerTest, TheVideoAsksForTheRandomGiftWithThisScreensToast) {
    MissionUIManager& menu = MakeMenu();
    ctx.Frames(1);
    StaticVar::showAdRewardToast = 0;
    StaticVar::tollReward = true;
    StaticVar::fuelReward = true;
    StaticVar::doubleReward = true;
    menu.ShowAd();  // with no advertising manager: nothing to show, and nothing breaks
    EXPECT_EQ(StaticVar::showAdRewardToast, 2);
    EXPECT_FALSE(StaticVar::tollReward);
    EXPECT_FALSE(StaticVar::fuelReward);
    EXPECT_FALSE(StaticVar::doubleReward);
}

// Six names are tried and two addresses open, in the order of the calls. The erased "Youtube", the
// empty name, the unlisted "Twitter" and the lower-case "instagram" open nothing, so names must
// match exactly.
TEST_F(MissionUIManagerTest, LinksOpenTheConfiguredAddressesWithoutAMainMenu) {
    engine::Application::Reset();
    MissionUIManager& menu = MakeMenu();
    menu.socialLinks.erase("Youtube");  // an account without that channel
    ctx.Frames(1);
    ASSERT_FALSE(game::MainmenuManager::Instance);
    for (const char* name : {"Instagram", "Facebook", "Youtube", "", "instagram", "Twitter"})
        menu.OpenLink(name);
    const std::vector<std::string> expected = {"https://instagram.example/safar",
                                               "https://facebook.example/safar"};
    EXPECT_EQ(engine::Application::OpenedUrls(), expected);
}

// The main menu's Facebook address differs from the one this menu was given, so the opened address
// shows whose table was used.
TEST_F(MissionUIManagerTest, ALiveMainMenuOpensTheLinksItself) {
    engine::Application::Reset();
    auto& mainMenu = ctx.Make("MainMenu").AddComponent<game::MainmenuManager>();
    mainMenu.socialLinks = {{"Facebook", "https://menu.example/facebook"}};
    MissionUIManager& menu = MakeMenu();
    ctx.Frames(1);
    menu.OpenLink("Facebook");
    const std::vector<std::string> expected = {"https://menu.example/facebook"};
    EXPECT_EQ(engine::Application::OpenedUrls(), expected);
}

TEST_F(MissionUIManagerTest, TheSettingsPanelLeavesTheClockRunning) {
    MissionUIManager& menu = MakeMenu();
    ctx.Frames(1);
    menu.OpenSettingPanel();
    EXPECT_TRUE(menu.settingPanel->ActiveSelf());
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
    menu.CloseSettingPanel();
    EXPECT_FALSE(menu.settingPanel->ActiveSelf());
}

// A second menu made while the first lives does not register, and it is not promoted when the
// first goes: Insance stays empty until a third menu is made.
TEST_F(MissionUIManagerTest, TheFirstMenuRegistersAndOneMadeAfterItIsGoneTakesOver) {
    MissionUIManager& first = MakeMenu();
    MissionUIManager& second = MakeMenu();
    EXPECT_EQ(MissionUIManager::Insance.Get(), &first);
    ctx.Scene().Destroy(first.GetEntity());
    ctx.Frames(1);
    EXPECT_FALSE(MissionUIManager::Insance);
    EXPECT_NE(MissionUIManager::Insance.Get(), &second) << "a menu registers only when it is made";
    MissionUIManager& third = MakeMenu();
    EXPECT_EQ(MissionUIManager::Insance.Get(), &third);
}

TEST_F(MissionUIManagerTest, ExitQuitsEvenWithoutTheGameManager) {
    // The quit request is static state, so it is cleared first; otherwise a request left by
    // another test could satisfy the check.
    engine::Application::Reset();
    MissionUIManager& menu = MakeMenu();
    ctx.Frames(1);
    menu.ExitGame();
    EXPECT_TRUE(engine::Application::IsQuitRequested());
}

}  // namespace
