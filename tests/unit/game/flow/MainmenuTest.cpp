// The main menu's pieces on their own: the gift toast's routine, the rewarded-video button, the two
// logos, the canvas scaling and the cloud record's refresh of the balances.

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/device/Device.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Text.h"
#include "game/flow/CanvasManager.h"
#include "game/flow/GeneralManager.h"
#include "game/flow/LogoLoader.h"
#include "game/flow/MainmenuManager.h"
#include "game/profile/DataManager.h"
#include "game/profile/StaticVar.h"
#include "game/services/AdManager.h"
#include "packages/ads/Sdk.h"
#include "tests/unit/game/services/AdTestContext.h"

namespace {

using game::DataManager;
using game::MainmenuManager;
using game::StaticVar;

// Any behaviour of a surviving object, to run the toast's routine as the advertising manager does.
struct RoutineHost : engine::Behaviour {};

class MainmenuTest : public ::testing::Test {
protected:
    // The toast and the labels are children of the menu's entity, so destroying the menu takes
    // them along. The toast test depends on that.
    MainmenuManager& MakeMenu() {
        engine::Entity& entity = ctx.Make("Menu");
        auto& menu = entity.AddComponent<MainmenuManager>();
        menu.toast = ctx.Make("Toast", &entity);
        menu.toast->SetActive(false);
        menu.toastMessageText = ctx.Make("ToastMessage", menu.toast.Get()).AddComponent<engine::Text>();
        menu.rupeeTex = ctx.Make("Rupees", &entity).AddComponent<engine::Text>();
        menu.goldText = ctx.Make("Gold", &entity).AddComponent<engine::Text>();
        return menu;
    }
    safar::testing::AdTestContext ctx;
};

TEST_F(MainmenuTest, ToastStartedForAMenuThatIsThenDestroyedEndsWithoutTouchingAnything) {
    MainmenuManager& menu = MakeMenu();
    engine::Entity& runner = ctx.Make("AdManager");
    auto& host = runner.AddComponent<RoutineHost>();
    StaticVar::coinReward = 3000;
    // The routine runs on the other entity and therefore outlives the menu. Its first part runs at
    // once, which is why the text can be checked before any frame.
    host.StartRoutine(menu.ShowToast(2.0f));
    EXPECT_EQ(menu.toastMessageText->text, "Congratulations you got 3000 Coins");
    ctx.Scene().Destroy(menu.GetEntity());
    // Longer than the toast's 2 seconds, so the routine wakes up after its menu is gone and has to
    // notice that before it touches the toast.
    ctx.Seconds(2.5);
    // The routine must have ended, not merely have stayed quiet.
    EXPECT_FALSE(runner.HasRoutines());
    EXPECT_FALSE(MainmenuManager::Instance);
}

TEST_F(MainmenuTest, NextMenuTakesOverOnceTheOldOneIsGone) {
    MainmenuManager& first = MakeMenu();
    // Created while the first menu is still alive, so it does not become the instance.
    engine::Ref<MainmenuManager> second(&MakeMenu());
    EXPECT_EQ(MainmenuManager::Instance.Get(), &first);
    ctx.Scene().Destroy(first.GetEntity());
    // Lets the destruction take effect before the next menu is made.
    ctx.Frames(1);
    engine::Ref<MainmenuManager> third(&MakeMenu());
    // The place goes to the next menu created, not to the second one that was already there: a
    // menu claims it when it is made and not later.
    EXPECT_EQ(MainmenuManager::Instance, third);
}

TEST_F(MainmenuTest, RewardVideoButtonAsksForTheMenuGiftAndClearsTheOtherRewards) {
    engine::Entity& ads = ctx.Make("AdManager");
    ads.AddComponent<game::AdManager>();
    ctx.Settle();
    MainmenuManager& menu = MakeMenu();
    // These flags start at the opposite of what is expected, so the checks prove that ShowAd
    // changed them.
    StaticVar::showAdRewardToast = 1;
    StaticVar::doubleReward = StaticVar::fuelReward = StaticVar::tollReward = true;
    menu.ShowAd();
    EXPECT_EQ(StaticVar::showAdRewardToast, 0);
    EXPECT_FALSE(StaticVar::doubleReward || StaticVar::fuelReward || StaticVar::tollReward);
    EXPECT_EQ(ads::Sdk::Stats().rewardedShows, 1);
}

struct LogoCase {
    const char* name;
    bool firstLoad;
    bool shows;
};

void PrintTo(const LogoCase& c, std::ostream* os) {
    *os << c.name;
}

// Reuses the menu fixture for its context alone; no menu is made for the logos.
class LogoTest : public MainmenuTest, public ::testing::WithParamInterface<LogoCase> {};

TEST_P(LogoTest, ShowsForTwoPointOneSecondsWhenItsRuleSaysSo) {
    const LogoCase& c = GetParam();
    StaticVar::firstLoad = c.firstLoad;
    engine::Entity& logo = ctx.Make("Logo");
    // Starts hidden, so in the first-start case it is the loader that shows it, and in the later
    // case it has to stay hidden.
    logo.SetActive(false);
    engine::Entity& owner = ctx.Make("LogoOwner");
    owner.AddComponent<game::LogoLoader>().logo = logo;
    // A Ref turns false once its entity is destroyed. The plain reference would dangle by then, so
    // the checks after the wait go through the handle.
    engine::Ref<engine::Entity> handle(logo);
    ctx.Frames(1);
    EXPECT_EQ(logo.ActiveSelf(), c.shows);
    // Cleared in both cases, so a logo shown once is not shown again when the menu is entered
    // later.
    EXPECT_FALSE(StaticVar::firstLoad);
    ctx.Seconds(2.0);
    EXPECT_TRUE(handle);
    // One frame and 2.0 seconds fall short of 2.1, and another 0.2 go past it. The two checks thus
    // enclose the moment of destruction. A logo that was not shown is left alive.
    ctx.Seconds(0.2);
    EXPECT_EQ(bool(handle), !c.shows) << "a shown logo is destroyed after 2.1 s";
}

// The case names become part of the test names, so they may hold letters and digits but no spaces.
INSTANTIATE_TEST_SUITE_P(Logos, LogoTest,
                         ::testing::Values(LogoCase{"LogoLoaderFirstStart", true, true},
                                           LogoCase{"LogoLoaderLaterStart", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainmenuTest, CanvasManagerLaysTheInterfaceOutForTheScreensOwnResolution) {
    engine::Device::SetScreenSize(2400, 1080);
    engine::Entity& canvas = ctx.Make("Canvas");
    auto& scaler = canvas.AddComponent<engine::CanvasScaler>();
    canvas.AddComponent<game::CanvasManager>().c = scaler;
    ctx.Frames(1);
    EXPECT_EQ(scaler.referenceResolution, (engine::Vector2{2400.0f, 1080.0f}));
    EXPECT_TRUE(engine::Log::Contains("Resolution : 2400,1080"));
    // The screen size is shared by the whole process and would carry over into later tests. The
    // checks above are EXPECTs, so this line is reached even when one of them fails.
    engine::Device::Reset();
}

TEST_F(MainmenuTest, OnAScreenOfTwiceThePixelDensityTheLayoutIsInPoints) {
    engine::Device::SetScreenSize(3840, 2160);
    engine::Device::SetPixelDensity(2.0f);
    engine::Entity& canvas = ctx.Make("Canvas");
    auto& scaler = canvas.AddComponent<engine::CanvasScaler>();
    canvas.AddComponent<game::CanvasManager>().c = scaler;
    ctx.Frames(1);
    // 3840 x 2160 pixels at density 2 make 1920 x 1080 points. The log line further down still
    // reports the size in pixels.
    EXPECT_EQ(scaler.referenceResolution, (engine::Vector2{1920.0f, 1080.0f}));
    // Two pixels to a canvas unit: controls keep their size on the screen.
    EXPECT_EQ(scaler.ScaleFactorFor({3840.0f, 2160.0f}), 2.0f);
    EXPECT_TRUE(engine::Log::Contains("Resolution : 3840,2160"));
    engine::Device::Reset();
}

TEST_F(MainmenuTest, ReadingACloudRecordRefreshesTheMenuBalances) {
    MainmenuManager& menu = MakeMenu();
    ctx.Frames(1);
    // These values fix the start of the record as "3|5000|5|1|", so the search below finds its
    // text. With another balance it would return npos and the replace would throw.
    DataManager::SetCar("3");
    DataManager::SetLevel("1");
    DataManager::SetRupees(5000);
    DataManager::SetGold(5);
    std::string record = game::GeneralManager::StoreFinalData();
    // 8 is the length of "|5000|5|". The new text may be longer because fields are split at bars,
    // not at fixed positions.
    record.replace(record.find("|5000|5|"), 8, "|1500|12345|");
    ASSERT_TRUE(game::GeneralManager::ReadFinalData(record));
    // No frame runs after the read, so the labels must be refreshed by the read itself. Thousands
    // keep up to three decimals without trailing zeros: 1500 is "1.5K" and 12345 is "12.345K".
    EXPECT_EQ(menu.rupeeTex->text, "1.5K");
    EXPECT_EQ(menu.goldText->text, "12.345K");
}

}  // namespace
