#include "packages/ads/RewardBasedVideoAd.h"

#include "packages/ads/Sdk.h"

namespace ads {

RewardBasedVideoAd& RewardBasedVideoAd::Instance() {
    static RewardBasedVideoAd instance;
    return instance;
}

void RewardBasedVideoAd::LoadAd(const AdRequest& /*request*/, const std::string& unitId) {
    if (state->loading || state->loaded) return;
    state->loading = true;
    state->unitId = unitId;
    Sdk::RequestLoad(AdFormat::RewardedVideo, unitId,
                     [this, weak = std::weak_ptr<State>(state)](const std::optional<std::string>& error) {
                         auto s = weak.lock();
                         if (!s) return;
                         s->loading = false;
                         s->loaded = !error;
                         if (error) failed.Invoke(AdFailedToLoadEventArgs{*error});
                     });
}

void RewardBasedVideoAd::Show() {
    if (!state->loaded) return;
    // What the unit pays is fixed when the video starts, as the network sends it with the ad.
    Reward reward{Sdk::Policy().rewardType, Sdk::Policy().rewardAmount};
    const bool shown = Sdk::BeginOverlay(AdFormat::RewardedVideo, state->unitId,
                                         [this, reward = std::move(reward)](bool watchedToEnd) {
                                             // The order matters: the game grants on reward and
                                             // clears its reward flags on closed.
                                             if (watchedToEnd) rewarded.Invoke(reward);
                                             closed.Invoke();
                                         });
    if (shown) state->loaded = false;
}

std::size_t RewardBasedVideoAd::AttachedHandlerCount() const {
    return rewarded.AttachedCount() + closed.AttachedCount() + failed.AttachedCount();
}

void RewardBasedVideoAd::Reset() {
    state = std::make_shared<State>();
    rewarded.DetachAll();
    closed.DetachAll();
    failed.DetachAll();
}

}  // namespace ads
