/*
 * Keeps the SDK's state in one static object and turns requests into tasks on the game's
 * dispatcher. A load gets its outcome in RequestLoad and waits in the scheduler; a full-screen ad
 * starts in BeginOverlay, is counted down by Tick and ends in EndOverlay, which queues the
 * completion stored at the start. Completions are queued, not called in place, so game code does
 * not run in the middle of a state change here. Initialize has to come first, since it supplies
 * the dispatcher and the scheduler.
 */
#include "packages/ads/Sdk.h"

#include "engine/core/Log.h"
#include "packages/ads/AdScheduler.h"
#include "packages/ads/RewardBasedVideoAd.h"

#include <cassert>
#include <chrono>
#include <optional>
#include <utility>

namespace ads {
namespace {

struct SdkState {
    engine::Dispatcher* dispatcher = nullptr;
    std::unique_ptr<AdScheduler> scheduler;
    std::optional<std::chrono::steady_clock::time_point> steppedDelays;  // for a scheduler made later
    AdPolicy policy;
    AdOverlay overlay;
    // Set by BeginOverlay and taken by EndOverlay, so it is queued at most once per ad; Shutdown
    // drops it uncalled.
    Sdk::OverlayCompletion overlayDone;
    // Weak, so the list keeps no banner alive; VisibleBanners removes the expired entries.
    std::vector<std::weak_ptr<BannerState>> banners;
    AdStats stats;
    // Counts Shutdowns: a task queued before one finds a newer value and does nothing.
    unsigned generation = 0;
};

SdkState& State() {
    static SdkState state;
    return state;
}

// Wraps a task so that it runs only if no Shutdown came between queueing and draining.
engine::Dispatcher::Task Guarded(engine::Dispatcher::Task task) {
    // The number is copied when the task is wrapped and compared when it is drained: wrapped at 0,
    // then one Shutdown, and 1 no longer matches.
    return [generation = State().generation, task = std::move(task)] {
        if (State().generation == generation) task();
    };
}

void PostNow(engine::Dispatcher::Task task) {
    SdkState& s = State();
    if (s.dispatcher) s.dispatcher->Post(Guarded(std::move(task)));
}

void CountLoad(AdFormat format) {
    AdStats& stats = State().stats;
    if (format == AdFormat::Interstitial) ++stats.interstitialLoads;
    if (format == AdFormat::RewardedVideo) ++stats.rewardedLoads;
    if (format == AdFormat::Banner) ++stats.bannerLoads;
}

}  // namespace

void Sdk::Initialize(engine::Dispatcher& dispatcher, InitializationCompletion completion) {
    SdkState& s = State();
    assert((!s.dispatcher || s.dispatcher == &dispatcher) && "ads::Sdk: Shutdown before changing dispatcher");
    s.dispatcher = &dispatcher;
    if (!s.scheduler) {
        s.scheduler = std::make_unique<AdScheduler>();
        // The time given to StepDelaysTo before this scheduler existed; without this its delays
        // would run on the wall clock.
        if (s.steppedDelays) s.scheduler->StepTo(*s.steppedDelays);
    }
    ++s.stats.initializations;
    if (completion) PostNow([completion = std::move(completion)] { completion(InitializationStatus{}); });
}

bool Sdk::IsInitialized() {
    return State().dispatcher != nullptr;
}

void Sdk::Shutdown() {
    SdkState& s = State();
    // Comes before the dispatcher is let go, because the thread may post to it until it is joined.
    s.scheduler.reset();  // joins; results still waiting are dropped
    s.steppedDelays.reset();
    // Raised rather than reset with the rest: going back to 0 would let stale tasks from an
    // earlier run match again.
    ++s.generation;
    s.dispatcher = nullptr;
    s.overlay = AdOverlay{};
    s.overlayDone = nullptr;
    s.banners.clear();
    s.stats = AdStats{};
    s.policy = AdPolicy{};
    RewardBasedVideoAd::Instance().Reset();
}

void Sdk::SetPolicy(const AdPolicy& policy) {
    State().policy = policy;
}
const AdPolicy& Sdk::Policy() {
    return State().policy;
}

void Sdk::Tick(float seconds) {
    SdkState& s = State();
    if (!s.overlay.IsShowing()) return;
    // Read on each Tick, so a policy changed while an ad shows takes effect at the next one.
    if (s.policy.viewer == AdViewer::CloseEarly) {
        CloseOverlay();
        return;
    }
    // With 5 seconds and ticks of 0.5, the tenth tick reaches zero and finishes the ad.
    s.overlay.secondsLeft -= seconds;
    if (s.overlay.secondsLeft <= 0.0f) FinishOverlay();
}

const AdOverlay& Sdk::Overlay() {
    return State().overlay;
}

void Sdk::CloseOverlay() {
    if (State().overlay.IsShowing()) EndOverlay(false);
}

void Sdk::FinishOverlay() {
    if (State().overlay.IsShowing()) EndOverlay(true);
}

void Sdk::EndOverlay(bool watchedToEnd) {
    SdkState& s = State();
    // The overlay is cleared before the completion is queued, so a handler can put up the next ad
    // when it runs.
    s.overlay = AdOverlay{};
    auto done = std::move(s.overlayDone);
    s.overlayDone = nullptr;
    if (done) PostNow([done = std::move(done), watchedToEnd] { done(watchedToEnd); });
}

std::vector<BannerInfo> Sdk::VisibleBanners() {
    SdkState& s = State();
    // The loop below uses the result of lock() without a null check, which relies on this erase
    // and on views being destroyed on this same thread.
    std::erase_if(s.banners, [](const auto& banner) { return banner.expired(); });
    std::vector<BannerInfo> visible;
    for (const auto& weak : s.banners) {
        if (auto banner = weak.lock(); banner->IsVisible()) visible.push_back(banner->info);
    }
    return visible;
}

const AdStats& Sdk::Stats() {
    return State().stats;
}

std::size_t Sdk::LoadsWaiting() {
    const SdkState& s = State();
    return s.scheduler ? s.scheduler->Waiting() : 0;
}

void Sdk::StepDelaysTo(std::chrono::steady_clock::time_point now) {
    SdkState& s = State();
    s.steppedDelays = now;
    if (s.scheduler) s.scheduler->StepTo(now);
}
void Sdk::UseWallClockForDelays() {
    SdkState& s = State();
    s.steppedDelays.reset();
    if (s.scheduler) s.scheduler->UseWallClock();
}

void Sdk::RequestLoad(AdFormat format, const std::string& unitId, LoadCompletion done) {
    SdkState& s = State();
    if (!s.dispatcher) {
        // A load with nowhere to report its result: the game set up an ad before the SDK.
        assert(false && "ads::Sdk::Initialize must come before any load");
        engine::Log::PlatformError("ads: load requested before the SDK was initialised");
        return;
    }
    // Counted before the outcome is known, so loads that fail are included.
    CountLoad(format);
    std::optional<std::string> error;
    // An empty id is reported as such even when the policy gives no fill.
    if (unitId.empty()) {
        error = "Invalid ad unit id";
    } else if (!s.policy.fill) {
        error = "No fill";
    }
    // The outcome is fixed at request time, as the network answers the request it got.
    s.scheduler->PostAfter(*s.dispatcher, std::chrono::milliseconds(s.policy.loadDelayMs),
                           Guarded([done = std::move(done), error = std::move(error)] { done(error); }));
}

void Sdk::RegisterBanner(std::weak_ptr<BannerState> banner) {
    State().banners.push_back(std::move(banner));
}

bool Sdk::BeginOverlay(AdFormat format, const std::string& unitId, OverlayCompletion done) {
    SdkState& s = State();
    assert(format == AdFormat::Interstitial || format == AdFormat::RewardedVideo);
    // On refusal the completion is dropped uncalled and no show is counted.
    if (s.overlay.IsShowing()) return false;
    // The duration is copied from the policy, so a later SetPolicy does not change the length of
    // an ad already showing.
    s.overlay = AdOverlay{format, unitId, s.policy.adSeconds, s.policy.adSeconds};
    s.overlayDone = std::move(done);
    if (format == AdFormat::Interstitial) ++s.stats.interstitialShows;
    if (format == AdFormat::RewardedVideo) ++s.stats.rewardedShows;
    return true;
}

}  // namespace ads
