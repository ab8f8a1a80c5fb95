#pragma once
// The advertising SDK as a whole: initialisation, the network and viewer policy, the full-screen
// overlay and the banners on screen. The ad objects (InterstitialAd, BannerView, RewardBasedVideoAd)
// go through it.
//
// Threads: everything here is called on the frame thread. Loads wait on the SDK's own thread and their
// results, like every other event, reach the game as tasks on the dispatcher given to Initialize.
// Shutdown must come before that dispatcher is destroyed.

#include "engine/core/Dispatcher.h"
#include "packages/ads/AdOverlay.h"
#include "packages/ads/AdPolicy.h"
#include "packages/ads/BannerState.h"

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ads {

struct InitializationStatus {
    bool ready = true;  // the emulated network is always reachable
};

// How often each thing was asked for since the last Shutdown; for tests and the desktop's ad log.
struct AdStats {
    int initializations = 0;
    int interstitialLoads = 0;
    int bannerLoads = 0;
    int rewardedLoads = 0;
    int interstitialShows = 0;  // shows that put an ad on screen
    int rewardedShows = 0;
};

class Sdk {
public:
    using InitializationCompletion = std::function<void(const InitializationStatus&)>;
    using LoadCompletion = std::function<void(const std::optional<std::string>& error)>;  // nullopt: filled
    using OverlayCompletion = std::function<void(bool watchedToEnd)>;

    // May be called again (each new ad manager does): the completion is posted each time.
    static void Initialize(engine::Dispatcher& dispatcher, InitializationCompletion completion);
    static bool IsInitialized();
    // Joins the SDK's thread and forgets every load, overlay, banner, handler and count; results already
    // queued on the dispatcher do nothing when drained.
    static void Shutdown();

    static void SetPolicy(const AdPolicy& policy);
    static const AdPolicy& Policy();

    // Called once a frame with the frame's unscaled time (an ad plays on while the game is paused).
    static void Tick(float seconds);
    static const AdOverlay& Overlay();
    static void CloseOverlay();   // the viewer closes the ad now: a rewarded video earns nothing
    static void FinishOverlay();  // the ad has been watched to the end
    static std::vector<BannerInfo> VisibleBanners();
    static const AdStats& Stats();
    // Loads whose delay has not yet passed: their results are not on the dispatcher yet.
    static std::size_t LoadsWaiting();
    // The load delays on a time the caller steps instead of the wall clock (AdScheduler::StepTo): every
    // result due by `now` is on the dispatcher when it returns. Kept until UseWallClockForDelays or
    // Shutdown.
    static void StepDelaysTo(std::chrono::steady_clock::time_point now);
    static void UseWallClockForDelays();

    // For the SDK's own ad objects.
    static void RequestLoad(AdFormat format, const std::string& unitId, LoadCompletion done);
    static void RegisterBanner(std::weak_ptr<BannerState> banner);
    // False, and nothing shown, while another ad is on screen.
    static bool BeginOverlay(AdFormat format, const std::string& unitId, OverlayCompletion done);

private:
    static void EndOverlay(bool watchedToEnd);
};

}  // namespace ads
