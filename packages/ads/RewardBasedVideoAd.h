#pragma once
// The one rewarded video of the process. A video watched to the end raises reward earned and then
// closed; one closed early raises closed only; a load that finds no ad raises failed to load. Handlers
// run on the frame thread, from the dispatcher, and only while their handle is attached.

#include "packages/ads/AdEvent.h"
#include "packages/ads/AdHandle.h"
#include "packages/ads/AdRequest.h"

#include <memory>
#include <string>

namespace ads {

struct Reward {
    std::string type;
    double amount = 0.0;
};

struct AdFailedToLoadEventArgs {
    std::string message;  // "No fill", "Invalid ad unit id"
};

class RewardBasedVideoAd {
public:
    using RewardHandler = std::function<void(const Reward&)>;
    using ClosedHandler = std::function<void()>;
    using FailedHandler = std::function<void(const AdFailedToLoadEventArgs&)>;

    static RewardBasedVideoAd& Instance();

    // Ignored while a load is under way or a video is already loaded.
    void LoadAd(const AdRequest& request, const std::string& unitId);
    bool IsLoaded() const { return state->loaded; }
    bool IsLoading() const { return state->loading; }
    // Puts the loaded video on screen and uses it up; does nothing when none is loaded or another ad shows.
    void Show();

    [[nodiscard]] AdHandle OnAdRewarded(RewardHandler handler) { return rewarded.Attach(std::move(handler)); }
    [[nodiscard]] AdHandle OnAdClosed(ClosedHandler handler) { return closed.Attach(std::move(handler)); }
    [[nodiscard]] AdHandle OnAdFailedToLoad(FailedHandler handler) {
        return failed.Attach(std::move(handler));
    }
    std::size_t AttachedHandlerCount() const;

private:
    friend class Sdk;
    struct State {
        std::string unitId;  // of the last load
        bool loading = false;
        bool loaded = false;
    };

    RewardBasedVideoAd() = default;
    void Reset();  // on SDK shutdown: nothing loaded, no handlers

    std::shared_ptr<State> state = std::make_shared<State>();
    AdEvent<Reward> rewarded;
    AdEvent<> closed;
    AdEvent<AdFailedToLoadEventArgs> failed;
};

}  // namespace ads
