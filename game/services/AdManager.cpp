/*
 * Creates the ad objects for the one surviving manager, asks for their first loads and turns the
 * SDK's reward event into a payout. The link between a screen's request and its reward is the set
 * of StaticVar flags: they must still be raised when the reward event arrives, and the closed or
 * failed event lowers them again. With no flag raised, the same event pays a random gift. Showing
 * an ad that is not ready only starts a load, so the caller has to ask again later.
 */
#include "game/services/AdManager.h"

#include <charconv>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/math/Scalar.h"
#include "engine/ui/RefControls.h"
#include "game/driving/GameSceneUI.h"
#include "game/driving/MissionUIManager.h"
#include "game/driving/TollBoothManager.h"
#include "game/flow/MainmenuManager.h"
#include "game/garage/GarageUIManager.h"
#include "game/profile/DataManager.h"
#include "game/profile/StaticVar.h"
#include "game/services/ServicesConfig.h"
#include "packages/ads/AdSize.h"
#include "packages/ads/Sdk.h"

namespace game {
namespace {

// The shortest text that reads back as the same double: "1", "2.5".
std::string DecimalText(double value) {
    // The longest shortest-form double takes 24 characters, so 32 cannot run out and the error
    // code needs no check. to_chars writes no terminating zero, hence the string built from
    // result.ptr.
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// The booth the player is paying at: the one whose toll panel shows. A plaza has a booth per
// direction, and the first booth built (the registered one) may be the other direction's; without an
// open panel the registered booth is the one.
TollBoothManager* CurrentTollBooth() {
    for (TollBoothManager* booth :
         engine::Engine::Current().GetScene().FindObjectsOfType<TollBoothManager>()) {
        if (booth->tollToastPanel && booth->tollToastPanel->ActiveInHierarchy()) return booth;
    }
    return TollBoothManager::Instance.Get();
}

}  // namespace

void AdManager::OnCreate() {
    if (!Instance) {
        Instance = this;
        GetEntity().KeepAcrossScenes();
    } else if (Instance.Get() != this) {
        // A second manager leaves before any ad object exists. Its pointers stay null, so its
        // request and show methods do nothing until it is gone.
        engine::Destroy(GetEntity());
        return;
    }
    ads::Sdk::Initialize(engine::Engine::Current().GetDispatcher(), [](const ads::InitializationStatus&) {});

    // The ids are read once, here, so the configuration must be loaded before this object is
    // created; a later change to it does not reach the ads.
    const ServicesConfig& config = ServicesConfig::Current();
    appID = config.appID;
    bannerID = config.bannerID;
    interstitialID = config.interstitialID;
    videoID = config.videoID;
    nativeBannerID = config.nativeBannerID;

    interstitialAd = std::make_unique<ads::InterstitialAd>(interstitialID);
    bannerView =
        std::make_unique<ads::BannerView>(bannerID, ads::AdSize::SmartBanner(), ads::AdPosition::Bottom);
    rewardedAd = &ads::RewardBasedVideoAd::Instance();

    RequestInterstitial();
    RequestRewarded();
    RequestBanner();

    rewardedHandle =
        rewardedAd->OnAdRewarded([this](const ads::Reward& reward) { HandleUserEarnedReward(reward); });
    closedHandle = rewardedAd->OnAdClosed([this] { HandleRewardedAdClosed(); });
    failedHandle = rewardedAd->OnAdFailedToLoad(
        [this](const ads::AdFailedToLoadEventArgs& args) { HandleRewardedAdFailed(args); });
}

ads::AdRequest AdManager::CreateAdRequest() {
    return ads::AdRequest::Empty();
}

// Here and in the two requests below, the null test covers a duplicate manager, and for the banner
// also the time after DestroyBanner.
void AdManager::RequestInterstitial() {
    if (interstitialAd) interstitialAd->LoadAd(CreateAdRequest());
}

void AdManager::RequestRewarded() {
    if (rewardedAd) rewardedAd->LoadAd(CreateAdRequest(), videoID);
}

void AdManager::RequestBanner() {
    if (bannerView) bannerView->LoadAd(CreateAdRequest());
}

// With nothing loaded this call shows no ad; it only asks for one that a later call can show.
void AdManager::ShowInterstitial() {
    if (!interstitialAd) return;
    if (interstitialAd->IsLoaded()) {
        interstitialAd->Show();
    } else {
        RequestInterstitial();
    }
}

void AdManager::ShowBanner() {
    if (bannerView) bannerView->Show();
}

void AdManager::DestroyBanner() {
    // Gone for good: no banner shows again until a new manager is set up.
    if (bannerView) bannerView->Destroy();
    // The null pointer is what turns later ShowBanner and RequestBanner calls into no-ops.
    bannerView.reset();
}

void AdManager::ShowRewardedVideo() {
    if (!rewardedAd) return;
    if (rewardedAd->IsLoaded()) {
        rewardedAd->Show();
    } else {
        // The reward flags stay raised while this load runs. If it fails, HandleRewardedAdFailed
        // lowers them, so the abandoned request cannot choose the reward of a later video.
        RequestRewarded();
    }
}

void AdManager::ClearRewardFlags() {
    StaticVar::fuelReward = false;
    StaticVar::doubleReward = false;
    StaticVar::tollReward = false;
}

void AdManager::HandleRewardedAdClosed() {
    ClearRewardFlags();
}

void AdManager::HandleRewardedAdFailed(const ads::AdFailedToLoadEventArgs& /*args*/) {
    ClearRewardFlags();
}

// The flags are tested in a fixed order and one branch runs: double win, then fuel, then toll,
// then the gift. The SDK's own amount and type are only logged and do not affect what is paid. The
// flags are not lowered here but when the video closes.
void AdManager::HandleUserEarnedReward(const ads::Reward& args) {
    engine::Log::Info("HandleRewardedAdRewarded event received for " + DecimalText(args.amount) + " " +
                      args.type);
    if (StaticVar::doubleReward) {
        // The win is paid a second time, and the win panel shows what the mission paid in all.
        DataManager::SetRupees(engine::SaturatingAdd(DataManager::GetRupees(), StaticVar::doubleWinAmount));
        if (GameSceneUI* hud = GameSceneUI::Instance.Get())
            engine::SetText(hud->winAmountText, std::to_string(2 * std::int64_t(StaticVar::doubleWinAmount)));
    } else if (StaticVar::fuelReward) {
        if (GameSceneUI* hud = GameSceneUI::Instance.Get()) hud->FuelRewardByAd();
    } else if (StaticVar::tollReward) {
        if (TollBoothManager* booth = CurrentTollBooth()) booth->RewardToll();
    } else {
        GrantRandomGift();
    }
    // Loads the next video at once, so that it can be ready by the next request.
    if (rewardedAd) rewardedAd->LoadAd(CreateAdRequest(), videoID);
}

void AdManager::GrantRandomGift() {
    // Each gift holds either gold or rupees. Draw 0 is {5, 0} and adds 5 gold; draw 1 is {0, 5000}
    // and adds 5000 rupees. Both reward values are overwritten each time, so the one not paid
    // reads 0.
    const Gift gift = kRandomGifts[std::size_t(DrawGift())];
    StaticVar::goldReward = gift.gold;
    StaticVar::coinReward = gift.rupees;
    if (gift.gold > 0) {
        DataManager::SetGold(engine::SaturatingAdd(DataManager::GetGold(), gift.gold));
    } else {
        DataManager::SetRupees(engine::SaturatingAdd(DataManager::GetRupees(), gift.rupees));
    }

    MainmenuManager* menu = MainmenuManager::Instance.Get();
    GarageUIManager* garage = GarageUIManager::Instance.Get();
    MissionUIManager* missions = MissionUIManager::Insance.Get();
    // Run here: this object outlives the screens' scenes.
    if (StaticVar::showAdRewardToast == 2 && missions) {
        StartRoutine(missions->showToast(2.0f));
    } else if (StaticVar::showAdRewardToast == 0 && menu) {
        StartRoutine(menu->ShowToast(2.0f));
    } else if (StaticVar::showAdRewardToast == 1 && garage) {
        StartRoutine(garage->ShowToastForCoins(2.0f));
    }
    // Refreshed after the payment, so the screens show the new balance. The gift is paid even when
    // no screen matched and no toast ran.
    if (menu) menu->ShowBalances();
    if (garage) garage->ShowBalances();
}

// Built and seeded at the first call, then shared by every draw. SeedGiftDraw reseeds this same
// engine, which fixes the draws that follow it.
std::mt19937& AdManager::GiftRandom() {
    static std::mt19937 random{std::random_device{}()};
    return random;
}

int AdManager::DrawGift() {
    // Both bounds are inclusive, hence the minus one: five gifts give 0 to 4, and a 5 would index
    // past the array.
    std::uniform_int_distribution<int> draw(0, int(kRandomGifts.size()) - 1);
    return draw(GiftRandom());
}

void AdManager::SeedGiftDraw(std::uint32_t seed) {
    GiftRandom().seed(seed);
}

}  // namespace game
