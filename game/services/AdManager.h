#pragma once
// The game's one contact with the advertising SDK: one banner, one interstitial and the process-wide
// rewarded video. It loads them, shows them when a screen asks, and when the player has watched a
// rewarded video to the end grants the reward the asking screen chose through the run-state flags.
// Lives on the object tagged "AdManager", kept across scenes; the scene loader destroys it before the
// main menu, whose scene brings a fresh one.

#include <array>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "packages/ads/AdHandle.h"
#include "packages/ads/AdRequest.h"
#include "packages/ads/BannerView.h"
#include "packages/ads/InterstitialAd.h"
#include "packages/ads/RewardBasedVideoAd.h"

namespace game {

class AdManager final : public engine::Behaviour {
public:
    static constexpr std::string_view kTag = "AdManager";

    // One outcome of the random gift a rewarded video pays when no other reward was asked for.
    struct Gift {
        std::int32_t gold = 0;
        std::int32_t rupees = 0;
    };
    // Drawn uniformly.
    static constexpr std::array<Gift, 5> kRandomGifts = {
        {{5, 0}, {0, 5000}, {0, 2000}, {0, 1000}, {0, 3000}}};

    std::unique_ptr<ads::InterstitialAd> interstitialAd;
    std::unique_ptr<ads::BannerView> bannerView;
    ads::RewardBasedVideoAd* rewardedAd = nullptr;  // the SDK's, not owned
    static inline engine::Ref<AdManager> Instance;
    std::string appID;  // account values; appID and nativeBannerID are read by nothing
    std::string bannerID;
    std::string interstitialID;
    std::string videoID;
    std::string nativeBannerID;

    void RequestInterstitial();
    void RequestRewarded();
    void ShowInterstitial();
    void ShowBanner();
    void DestroyBanner();
    void ShowRewardedVideo();
    void HandleUserEarnedReward(const ads::Reward& args);

    // The random gift's draw, 0 to 4. Seeded from the machine at start; tests seed it to fix a draw.
    static int DrawGift();
    static void SeedGiftDraw(std::uint32_t seed);

protected:
    void OnCreate() override;

private:
    void RequestBanner();
    static ads::AdRequest CreateAdRequest();
    void HandleRewardedAdClosed();
    void HandleRewardedAdFailed(const ads::AdFailedToLoadEventArgs& args);
    void GrantRandomGift();
    static void ClearRewardFlags();
    static std::mt19937& GiftRandom();

    // Detached with this manager, so a destroyed manager never handles an event.
    ads::AdHandle rewardedHandle;
    ads::AdHandle closedHandle;
    ads::AdHandle failedHandle;
};

}  // namespace game
