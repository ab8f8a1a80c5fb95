// The ad manager: set-up once per live manager, banner and interstitial rules, and the grant of every
// reward that exists when a rewarded video has been watched to the end.

#include "game/services/AdManager.h"

#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "engine/physics/BoxCollider.h"
#include "game/driving/GameSceneUI.h"
#include "game/driving/MissionUIManager.h"
#include "game/driving/TollBoothManager.h"
#include "game/flow/MainmenuManager.h"
#include "game/profile/DataManager.h"
#include "game/profile/StaticVar.h"
#include "packages/ads/RewardBasedVideoAd.h"
#include "packages/ads/Sdk.h"
#include "packages/vehicle/CarBuilder.h"
#include "packages/vehicle/VehicleController.h"
#include "packages/vehicle/VehicleSpawner.h"
#include "tests/unit/game/services/AdTestContext.h"
#include "tests/support/GiftSeed.h"

namespace {

using game::AdManager;
using game::DataManager;
using game::StaticVar;

using safar::testing::SeedForGift;

// Drives the ad manager against a simulated ad network and reads the results from three places:
// the counters of ads::Sdk, the balances in DataManager and the flags in StaticVar. The usual
// order is to make a manager, let its loads be answered, set balances and flags, show a video and
// let it finish. The flags and balances are reached through static calls, not through the manager,
// so a test sets the ones it depends on. The derived fixtures add a menu, a driving HUD or toll
// booths for the grants that act on them.
class AdManagerTest : public ::testing::Test {
protected:
    // Returns before the ad loads have been answered, which leaves a test room to change state
    // ahead of the answers. The tag is set before the component is added, so it is already there
    // when the manager starts.
    AdManager& MakeManager() {
        engine::Entity& entity = ctx.Make("AdManager");
        entity.SetTag(std::string(AdManager::kTag));
        return entity.AddComponent<AdManager>();
    }
    // A manager whose three ads have been answered by the network.
    AdManager& ReadyManager() {
        // Tests that need another ad policy have to set it before this call, because the loads are
        // answered in here.
        AdManager& manager = MakeManager();
        ctx.Settle();
        return manager;
    }
    // Shows the loaded rewarded video and lets the viewer policy finish it.
    void WatchRewardedVideo(AdManager& manager) {
        // A failed ASSERT leaves only this helper, not the test that called it, so the test's own
        // checks still run and fail as well.
        ASSERT_TRUE(manager.rewardedAd->IsLoaded());
        manager.ShowRewardedVideo();
        ASSERT_TRUE(ads::Sdk::Overlay().IsShowing());
        ctx.SettleAds();
    }
    safar::testing::AdTestContext ctx;
};

// Pins down what set-up does by itself: one initialization and one load of each kind of ad, with
// no banner visible until it is asked for.
TEST_F(AdManagerTest, SetUpLoadsTheThreeAdsWithTheConfiguredIds) {
    AdManager& manager = ReadyManager();
    EXPECT_EQ(AdManager::Instance.Get(), &manager);
    EXPECT_TRUE(manager.GetEntity().IsKeptAcrossScenes());
    EXPECT_EQ(manager.videoID, "video");
    EXPECT_EQ(ads::Sdk::Stats().initializations, 1);
    EXPECT_EQ(ads::Sdk::Stats().interstitialLoads, 1);
    EXPECT_EQ(ads::Sdk::Stats().rewardedLoads, 1);
    EXPECT_EQ(ads::Sdk::Stats().bannerLoads, 1);
    EXPECT_TRUE(manager.interstitialAd->IsLoaded());
    EXPECT_TRUE(manager.rewardedAd->IsLoaded());
    EXPECT_TRUE(manager.bannerView->IsLoaded());
    EXPECT_TRUE(ads::Sdk::VisibleBanners().empty()) << "loaded, but not shown before ShowBanner";

    manager.ShowBanner();
    const auto banners = ads::Sdk::VisibleBanners();
    ASSERT_EQ(banners.size(), 1u);
    EXPECT_EQ(banners[0].unitId, "banner");
    EXPECT_TRUE(banners[0].size.fullWidth);
    EXPECT_EQ(banners[0].position, ads::AdPosition::Bottom);
}

TEST_F(AdManagerTest, SecondManagerSetsUpNothingAndDestroysItself) {
    AdManager& first = MakeManager();
    // Held by Ref, not by a plain reference, because this manager is expected to be destroyed
    // during Settle; the Ref then tests false, where a reference would dangle.
    engine::Ref<AdManager> second(MakeManager());
    ctx.Settle();
    EXPECT_FALSE(second);
    EXPECT_EQ(AdManager::Instance.Get(), &first);
    // The rewarded video is one object shared by all managers. Three handlers belong to the first
    // manager; if the second had attached its own, there would be six and each reward would be
    // paid twice.
    EXPECT_EQ(ads::RewardBasedVideoAd::Instance().AttachedHandlerCount(), 3u);
    EXPECT_EQ(ads::Sdk::Stats().initializations, 1);
    EXPECT_EQ(ads::Sdk::Stats().bannerLoads, 1);

    // One handler: a gift is granted once.
    DataManager::SetRupees(0);
    // With 5 the gift shows no toast on the main menu, so no menu has to be built for this test.
    StaticVar::showAdRewardToast = 5;
    SeedForGift(1);
    WatchRewardedVideo(first);
    // Draw 1 is worth 5000 rupees; a second set of handlers would raise the balance further.
    EXPECT_EQ(DataManager::GetRupees(), 5000);
}

// Destroys the manager while its video is on screen and then lets the video finish. The shared
// video outlives the manager, so its handlers have to be detached on destruction, or the reward
// would call into a dead object.
TEST_F(AdManagerTest, DestroyedManagerNeverHandlesAnEvent) {
    AdManager& manager = ReadyManager();
    DataManager::SetRupees(0);
    StaticVar::showAdRewardToast = 5;
    manager.ShowRewardedVideo();
    ctx.Scene().Destroy(manager.GetEntity());
    ctx.SettleAds();
    EXPECT_EQ(ads::RewardBasedVideoAd::Instance().AttachedHandlerCount(), 0u);
    EXPECT_EQ(DataManager::GetRupees(), 0);
    EXPECT_EQ(DataManager::GetGold(), 0);
    EXPECT_TRUE(ads::Sdk::VisibleBanners().empty());
}

// Destroying the banner is final for this manager: a later ShowBanner neither shows it nor
// requests a new one, so the load count stays at the one from set-up.
TEST_F(AdManagerTest, AfterDestroyBannerShowBannerShowsNothing) {
    AdManager& manager = ReadyManager();
    manager.ShowBanner();
    ASSERT_EQ(ads::Sdk::VisibleBanners().size(), 1u);
    manager.DestroyBanner();
    EXPECT_TRUE(ads::Sdk::VisibleBanners().empty());
    manager.ShowBanner();
    ctx.Settle();
    EXPECT_TRUE(ads::Sdk::VisibleBanners().empty());
    EXPECT_EQ(ads::Sdk::Stats().bannerLoads, 1);
}

// Showing uses up the loaded interstitial, and nothing replaces it on its own. The second call
// therefore finds none, starts load number 2 and shows nothing; the player would see an ad only on
// a later call.
TEST_F(AdManagerTest, InterstitialShowsWhenLoadedAndOtherwiseOnlyStartsALoad) {
    AdManager& manager = ReadyManager();
    manager.ShowInterstitial();
    EXPECT_EQ(ads::Sdk::Stats().interstitialShows, 1);
    ctx.SettleAds();
    EXPECT_EQ(ads::Sdk::Stats().interstitialLoads, 1) << "no load follows a showing";

    manager.ShowInterstitial();
    EXPECT_EQ(ads::Sdk::Stats().interstitialShows, 1);
    EXPECT_EQ(ads::Sdk::Stats().interstitialLoads, 2);
}

TEST_F(AdManagerTest, ShowRewardedVideoWithNothingLoadedShowsNothingAndStartsExactlyOneLoad) {
    // The lambda is called on the spot to pass a changed copy of the quick policy. It has to come
    // before ReadyManager, so that the load of set-up also goes unfilled.
    ctx.SetPolicy([] {
        auto policy = safar::testing::AdTestContext::QuickPolicy();
        policy.fill = false;
        return policy;
    }());
    AdManager& manager = ReadyManager();
    ASSERT_EQ(ads::Sdk::Stats().rewardedLoads, 1);
    ASSERT_FALSE(manager.rewardedAd->IsLoaded());

    manager.ShowRewardedVideo();
    // No time passes between the two calls, so the load begun by the first is still open and the
    // second must not add another: one load from set-up plus one makes 2.
    manager.ShowRewardedVideo();  // while that load is under way
    EXPECT_EQ(ads::Sdk::Stats().rewardedLoads, 2);
    EXPECT_EQ(ads::Sdk::Stats().rewardedShows, 0);
    EXPECT_FALSE(ads::Sdk::Overlay().IsShowing());
}

// One combination of the three reward flags and the rupees it should lead to. Combinations with
// two flags set show which of them takes precedence.
struct FlagCase {
    const char* name;
    bool doubleReward;
    bool fuelReward;
    bool tollReward;
    std::int32_t rupeesAfter;  // from 100 rupees, a win of 500, a 2000-rupee gift drawn
};

// GoogleTest finds this overload by the type of its argument and prints the case's name in a
// failure, not its raw bytes.
void PrintTo(const FlagCase& c, std::ostream* os) {
    *os << c.name;
}

// WithParamInterface adds the parameter to a fixture that already derives from ::testing::Test;
// TestWithParam would bring in a second copy of that base.
class RewardFlagTest : public AdManagerTest, public ::testing::WithParamInterface<FlagCase> {};

// Gives every case the same balance, win and drawn gift, so that the final rupees alone tell which
// grant was made, then checks that one new video was loaded and the flags were reset.
TEST_P(RewardFlagTest, TheFirstFlagSetDecidesAndTheNextVideoIsLoaded) {
    const FlagCase& c = GetParam();
    AdManager& manager = ReadyManager();
    DataManager::SetRupees(100);
    StaticVar::doubleWinAmount = 500;
    StaticVar::showAdRewardToast = 5;
    SeedForGift(2);
    StaticVar::doubleReward = c.doubleReward;
    StaticVar::fuelReward = c.fuelReward;
    StaticVar::tollReward = c.tollReward;
    // Counted before the video, so the check further down sees only the load that the reward
    // itself sets off.
    const int loadsBefore = ads::Sdk::Stats().rewardedLoads;

    WatchRewardedVideo(manager);

    EXPECT_EQ(DataManager::GetRupees(), c.rupeesAfter);
    EXPECT_EQ(DataManager::GetGold(), 0);
    EXPECT_EQ(ads::Sdk::Stats().rewardedLoads, loadsBefore + 1);
    EXPECT_TRUE(manager.rewardedAd->IsLoaded());
    // The closed event that follows the reward clears them all.
    EXPECT_FALSE(StaticVar::doubleReward);
    EXPECT_FALSE(StaticVar::fuelReward);
    EXPECT_FALSE(StaticVar::tollReward);
    // Only the flags are reset; the win amount stays as it was set.
    EXPECT_EQ(StaticVar::doubleWinAmount, 500);
}

// The start is 100 rupees. A doubled win adds 500 for 600, and the gift adds 2000 for 2100. Fuel
// and toll pay no money, so 100 stays; were fuel or toll looked at before the doubled win, the
// mixed cases would also end at 100. The names become part of the test names, so they must be
// unique and use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Flags, RewardFlagTest,
                         ::testing::Values(FlagCase{"DoubleWin", true, false, false, 600},
                                           FlagCase{"DoubleWinBeforeFuel", true, true, false, 600},
                                           FlagCase{"DoubleWinBeforeToll", true, false, true, 600},
                                           FlagCase{"FuelGivesNoGift", false, true, false, 100},
                                           FlagCase{"TollGivesNoGift", false, false, true, 100},
                                           FlagCase{"NoFlagGivesTheGift", false, false, false, 2100}),
                         [](const auto& info) { return std::string(info.param.name); });

// The fraction checks that the amount is written as 2.5, neither cut to a whole number nor padded
// with zeros.
TEST_F(AdManagerTest, RewardLogLineNamesAmountAndType) {
    auto policy = safar::testing::AdTestContext::QuickPolicy();
    policy.rewardType = "Coins";
    policy.rewardAmount = 2.5;
    ctx.SetPolicy(policy);
    AdManager& manager = ReadyManager();
    StaticVar::showAdRewardToast = 5;
    WatchRewardedVideo(manager);
    EXPECT_TRUE(engine::Log::Contains("HandleRewardedAdRewarded event received for 2.5 Coins"));
}

// A drawn number and what it should grant; each case pays in one currency and has zero in the
// other.
struct GiftCase {
    int draw;
    std::int32_t gold;
    std::int32_t rupees;
};

void PrintTo(const GiftCase& c, std::ostream* os) {
    *os << "draw " << c.draw;
}

class RandomGiftTest : public AdManagerTest, public ::testing::WithParamInterface<GiftCase> {};

TEST_P(RandomGiftTest, GrantsTheDrawnGiftAndNamesOnlyItsCurrency) {
    const GiftCase& c = GetParam();
    AdManager& manager = ReadyManager();
    DataManager::SetRupees(10);
    DataManager::SetGold(1);
    // The 77 stands for a leftover. If the manager set only the currency it grants, the other
    // would still read 77 and the first two checks would fail.
    StaticVar::coinReward = 77;  // a previous gift's, overwritten by this one
    StaticVar::goldReward = 77;
    StaticVar::showAdRewardToast = 5;
    SeedForGift(c.draw);

    WatchRewardedVideo(manager);

    EXPECT_EQ(StaticVar::goldReward, c.gold);
    EXPECT_EQ(StaticVar::coinReward, c.rupees);
    // Both balances start above zero, so a grant that replaced the balance instead of adding to it
    // would show. Draw 0 gives 1 + 5 = 6 gold and leaves 10 rupees.
    EXPECT_EQ(DataManager::GetGold(), 1 + c.gold);
    EXPECT_EQ(DataManager::GetRupees(), 10 + c.rupees);
}

// Lists every outcome of the draw, 0 to 4. A change to the gifts has to be made here too, and the
// other tests that seed a draw rely on the same amounts.
INSTANTIATE_TEST_SUITE_P(Draws, RandomGiftTest,
                         ::testing::Values(GiftCase{0, 5, 0}, GiftCase{1, 0, 5000}, GiftCase{2, 0, 2000},
                                           GiftCase{3, 0, 1000}, GiftCase{4, 0, 3000}));

TEST_F(AdManagerTest, GiftDrawIsUniformOverTheFiveOutcomes) {
    // A fixed seed makes the sequence repeatable, so the test cannot fail by chance from one run
    // to the next.
    AdManager::SeedGiftDraw(12345);
    std::array<int, 5> counts{};
    constexpr int kDraws = 50000;
    for (int i = 0; i < kDraws; ++i) {
        const int draw = AdManager::DrawGift();
        // Checked before the draw is used as an index, since a value outside 0 to 4 would write
        // past the array.
        ASSERT_GE(draw, 0);
        ASSERT_LT(draw, 5);
        ++counts[std::size_t(draw)];
    }
    // Each outcome is expected 10000 times, give or take 1000. Chance alone strays by about 90, so
    // the margin passes a fair draw easily and still catches an outcome that is clearly favoured.
    for (int count : counts) EXPECT_NEAR(count, kDraws / 5, kDraws / 50);
}

// The balance starts 100 below the largest 32-bit value and the gift is 5000, so a plain addition
// would overflow. The balance has to stop at the maximum instead, which loses the other 4900.
TEST_F(AdManagerTest, GiftNeverWrapsABalancePastTheLargestWholeNumber) {
    AdManager& manager = ReadyManager();
    DataManager::SetRupees(std::numeric_limits<std::int32_t>::max() - 100);
    StaticVar::showAdRewardToast = 5;
    SeedForGift(1);
    WatchRewardedVideo(manager);
    EXPECT_EQ(DataManager::GetRupees(), std::numeric_limits<std::int32_t>::max());
}

// For videos that earn nothing, whether closed early or never loaded. In both cases a request left
// standing would be paid out by some later video, so the flags must go as well.
class ViewerPolicyTest : public AdManagerTest {
protected:
    // Sets all three flags and a win that is not zero, so that a wrong grant changes the balance
    // and a flag left behind is noticed.
    void SetFlags() {
        DataManager::SetRupees(0);
        StaticVar::doubleReward = true;
        StaticVar::fuelReward = true;
        StaticVar::tollReward = true;
        StaticVar::doubleWinAmount = 500;
    }
    void ExpectNothingGrantedAndFlagsCleared() {
        EXPECT_EQ(DataManager::GetRupees(), 0);
        EXPECT_EQ(DataManager::GetGold(), 0);
        EXPECT_FALSE(StaticVar::doubleReward);
        EXPECT_FALSE(StaticVar::fuelReward);
        EXPECT_FALSE(StaticVar::tollReward);
    }
};

// Closing early clears the flags just as a full viewing does, but the next video is loaded only
// after a reward, so the count stays at the one load from set-up.
TEST_F(ViewerPolicyTest, ClosedEarlyGrantsNothingAndLoadsNoNextVideo) {
    auto policy = safar::testing::AdTestContext::QuickPolicy();
    policy.viewer = ads::AdViewer::CloseEarly;
    ctx.SetPolicy(policy);
    AdManager& manager = ReadyManager();
    SetFlags();
    WatchRewardedVideo(manager);
    ExpectNothingGrantedAndFlagsCleared();
    EXPECT_EQ(ads::Sdk::Stats().rewardedLoads, 1);
}

TEST_F(ViewerPolicyTest, NoFillClearsTheFlagsWithoutARetry) {
    auto policy = safar::testing::AdTestContext::QuickPolicy();
    policy.fill = false;
    ctx.SetPolicy(policy);
    // Uses MakeManager and not ReadyManager, because the flags must be set while the first load is
    // still unanswered; its failure is the event that should clear them.
    AdManager& manager = MakeManager();
    SetFlags();
    ctx.Settle();
    ExpectNothingGrantedAndFlagsCleared();
    EXPECT_EQ(ads::Sdk::Stats().rewardedLoads, 1);
    EXPECT_FALSE(manager.rewardedAd->IsLoaded());
}

// The gift's toast on the main menu, run by the ad manager's object.
class GiftToastTest : public AdManagerTest {
protected:
    // Wires up only the toast and the two balance texts. The toast starts hidden, so finding it
    // active later shows that the gift opened it.
    game::MainmenuManager& MakeMenu() {
        engine::Entity& menuEntity = ctx.Make("Menu");
        auto& menu = menuEntity.AddComponent<game::MainmenuManager>();
        menu.toast = ctx.Make("Toast");
        menu.toast->SetActive(false);
        menu.toastMessageText = menu.toast->AddComponent<engine::Text>();
        menu.rupeeTex = ctx.Make("Rupees").AddComponent<engine::Text>();
        menu.goldText = ctx.Make("Gold").AddComponent<engine::Text>();
        return menu;
    }
};

TEST_F(GiftToastTest, MainMenuToastShowsTheGiftForTwoSecondsAndRefreshesTheBalances) {
    AdManager& manager = ReadyManager();
    game::MainmenuManager& menu = MakeMenu();
    // Lets the menu run once before the balances change, so the texts checked below can only be
    // right if the gift refreshes them.
    ctx.Frames(1);
    DataManager::SetRupees(0);
    DataManager::SetGold(1);
    // Zero selects the toast of the main menu, in contrast to the 5 used by tests that want none.
    StaticVar::showAdRewardToast = 0;
    SeedForGift(0);
    WatchRewardedVideo(manager);

    EXPECT_TRUE(menu.toast->ActiveSelf());
    EXPECT_EQ(menu.toastMessageText->text, "Congratulations you got 5 Gold");
    // One gold from the start plus the 5 of draw 0; the rupee text is refreshed too, although this
    // gift pays no rupees.
    EXPECT_EQ(menu.goldText->text, "6");
    EXPECT_EQ(menu.rupeeTex->text, "0");
    // Just past the two seconds of the toast, so that a step falling on the exact limit does not
    // decide the result.
    ctx.Seconds(2.1);
    EXPECT_FALSE(menu.toast->ActiveSelf());
}

// Goes through the mission menu's own ShowAd and leaves the toast target unset here, so the menu
// has to choose its toast by itself. Its text says "won" where the main menu says "got", which
// tells the two toasts apart.
TEST_F(GiftToastTest, MissionMenuGiftShowsItsOwnToastForTwoSeconds) {
    ReadyManager();
    auto& missions = ctx.Make("MissionMenu").AddComponent<game::MissionUIManager>();
    missions.toast = ctx.Make("Toast");
    missions.toast->SetActive(false);
    missions.toastMessage = missions.toast->AddComponent<engine::Text>();
    ctx.Frames(1);
    DataManager::SetGold(0);
    SeedForGift(0);
    missions.ShowAd();
    ctx.SettleAds();
    EXPECT_EQ(DataManager::GetGold(), 5);
    EXPECT_TRUE(missions.toast->ActiveSelf());
    EXPECT_EQ(missions.toastMessage->text, "Congratulations you won 5 Gold");
    ctx.Seconds(2.1);
    EXPECT_FALSE(missions.toast->ActiveSelf());
}

// The toast target silences the message only. Draw 3 pays 1000 rupees, which the balance text
// shortens to "1K".
TEST_F(GiftToastTest, OtherToastTargetsShowNoMenuToastButStillRefreshTheMenuBalances) {
    AdManager& manager = ReadyManager();
    game::MainmenuManager& menu = MakeMenu();
    ctx.Frames(1);
    DataManager::SetRupees(0);
    StaticVar::showAdRewardToast = 5;
    SeedForGift(3);
    WatchRewardedVideo(manager);
    EXPECT_FALSE(menu.toast->ActiveSelf());
    EXPECT_EQ(menu.rupeeTex->text, "1K");
}

// The grants that act on the driving HUD: the doubled win's text and the full tank.
class DrivingGrantTest : public AdManagerTest {
protected:
    // Builds a drivable player car and a HUD with just the parts the grants touch. The ground box
    // is 2 high and centred at -1, so its top lies at height 0 and the car has something to come
    // to rest on. The car has to be registered with the spawner, since that is where the player's
    // vehicle is looked up.
    game::GameSceneUI& MakeHud() {
        engine::Entity& ground = ctx.Make("Ground");
        ground.AddComponent<engine::BoxCollider>(engine::Vector3(100.0f, 2.0f, 100.0f));
        ground.GetTransform().SetPosition({0.0f, -1.0f, 0.0f});
        engine::Entity& car = vehicle::CarBuilder::BuildChassis(ctx.Scene(), "PlayerCar", {});
        car.GetTransform().SetPosition({0.0f, 0.6f, 0.0f});
        vehicle::VehicleSpawner::SetPlayerVehicle(car.GetComponent<vehicle::VehicleController>());

        auto& hud = ctx.Make("HUD").AddComponent<game::GameSceneUI>();
        hud.winAmountText = ctx.Make("WinAmount").AddComponent<engine::Text>();
        hud.RefuelMenu = ctx.Make("RefuelMenu");
        hud.toastPanel = ctx.Make("Toast");
        hud.toastMessage = hud.toastPanel->AddComponent<engine::Text>();
        return hud;
    }
};

// The win counts as already paid in the 700, so the video adds it once more for 1200, while the
// text shows both payments together: 2 x 500 = 1000.
TEST_F(DrivingGrantTest, DoubledWinPaysTheWinAgainAndShowsTwiceIt) {
    ReadyManager();
    game::GameSceneUI& hud = MakeHud();
    ctx.Frames(1);
    DataManager::SetRupees(700);
    StaticVar::doubleWinAmount = 500;
    hud.ShowAd("DoubleReward");
    ctx.SettleAds();
    EXPECT_EQ(DataManager::GetRupees(), 1200);
    EXPECT_EQ(hud.winAmountText->text, "1000");
}

TEST_F(DrivingGrantTest, FullTankFillsTheCarAndClosesTheRefuelMenuForNothing) {
    AdManager& manager = ReadyManager();
    game::GameSceneUI& hud = MakeHud();
    ctx.Frames(1);
    vehicle::VehicleController& car = *vehicle::VehicleSpawner::PlayerVehicle().Get();
    // The fuel is emptied only after the HUD has run a frame with a working car, so the menu opens
    // because the tank ran dry.
    car.SetFuel(0.0f);
    ctx.Frames(1);  // the empty tank opens the menu
    ASSERT_TRUE(hud.RefuelMenu->ActiveSelf());
    DataManager::SetRupees(40);
    WatchRewardedVideo(manager);  // nothing asked yet: a gift, the tank stays empty
    EXPECT_FLOAT_EQ(car.Fuel(), 0.0f);
    // The first video loaded its successor when it paid its gift, so there is one ready to show
    // here. This time the refuel reward is asked for, and the same kind of viewing fills the tank.
    hud.ShowAd("RefuelReward");
    ctx.SettleAds();
    EXPECT_FLOAT_EQ(car.Fuel(), car.FuelCapacity());
    EXPECT_FALSE(hud.RefuelMenu->ActiveSelf());
    EXPECT_EQ(hud.toastMessage->text, "Your vehicle is successfully refueled");
}

// The toll passage a video earns opens the booth the player stands at, for nothing.
struct TollCase {
    // Also serves as the name of the test, so it must be unique and free of spaces.
    const char* name;
    int panelShownAt;  // -1: no panel open
    int opened;        // the booth whose lane opens
};

void PrintTo(const TollCase& c, std::ostream* os) {
    *os << c.name;
}

class TollGrantTest : public AdManagerTest, public ::testing::WithParamInterface<TollCase> {
protected:
    // Stop collider and panel are made as children of the booth's entity. The panel starts hidden,
    // because an open panel is what marks the booth where the player is waiting.
    game::TollBoothManager& MakeBooth(const char* name) {
        engine::Entity& entity = ctx.Make(name);
        auto& booth = entity.AddComponent<game::TollBoothManager>();
        booth.stopCollider = ctx.Make("StopCollider", &entity);
        booth.tollToastPanel = ctx.Make("TollPanel", &entity);
        booth.tollToastPanel->SetActive(false);
        return booth;
    }
};

TEST_P(TollGrantTest, TheVideoOpensTheBoothWhosePanelShows) {
    const TollCase& c = GetParam();
    ReadyManager();
    // Two booths are needed to show that the grant picks one and leaves the other shut. Their
    // order here gives the indices used in TollCase.
    const std::array<game::TollBoothManager*, 2> booths{&MakeBooth("BoothA"), &MakeBooth("BoothB")};
    ctx.Frames(1);
    // At most one panel is opened; -1 skips this and leaves the choice of booth to the manager.
    if (c.panelShownAt >= 0) booths[std::size_t(c.panelShownAt)]->OpenTollPanel();
    DataManager::SetRupees(100);
    StaticVar::tollReward = true;
    AdManager::Instance->ShowRewardedVideo();
    ctx.SettleAds();
    ctx.Seconds(1.1);  // the lane opens a second after the arm
    // An unchanged balance rules out both a toll being charged and a gift being paid alongside the
    // passage.
    EXPECT_EQ(DataManager::GetRupees(), 100);
    // An open lane is one whose stop collider is inactive. Each booth is checked, so opening both
    // fails just as opening the wrong one does.
    for (std::size_t i = 0; i < booths.size(); ++i)
        EXPECT_EQ(booths[i]->stopCollider->ActiveSelf(), int(i) != c.opened) << "booth " << i;
}

// The second case rules out a grant that simply takes the first booth it finds. With no panel open
// the first booth, index 0, is still opened, so the viewer does not go without the reward.
INSTANTIATE_TEST_SUITE_P(Booths, TollGrantTest,
                         ::testing::Values(TollCase{"AtTheFirstBooth", 0, 0},
                                           TollCase{"AtTheSecondBooth", 1, 1},
                                           TollCase{"NoPanelOpen", -1, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
