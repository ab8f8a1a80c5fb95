/*
 * Runs ads without a screen and checks when their state changes and which events reach the game. A
 * load finishes on a worker thread that only queues its result; the ad changes and its handlers
 * run when the test drains the dispatcher. A shown interstitial or video occupies one shared
 * overlay until it is ticked to its end, closed or finished, and a video's events then wait for
 * another drain. The SDK is static and the rewarded video a single instance, so each test starts
 * the SDK on its own dispatcher and shuts it down afterwards.
 */
#include "engine/core/Dispatcher.h"
#include "packages/ads/BannerView.h"
#include "packages/ads/InterstitialAd.h"
#include "packages/ads/RewardBasedVideoAd.h"
#include "packages/ads/Sdk.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

class AdsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Without a completion callback nothing is queued here, so the dispatcher starts empty and
        // WaitForQueuedEvent sees only what the test itself causes.
        ads::Sdk::Initialize(dispatcher, nullptr);
        ads::AdPolicy policy;
        // Short values keep the tests quick, and a one second ad makes the tick sums easy to
        // follow. The 3 ms delay still leaves the load to the worker.
        policy.loadDelayMs = 3;
        policy.adSeconds = 1.0f;
        ads::Sdk::SetPolicy(policy);
    }
    // TearDown runs before the fixture's members are destroyed, so the SDK is down before the
    // dispatcher it was given goes away.
    void TearDown() override { ads::Sdk::Shutdown(); }

    // Drains frame after frame until the condition holds; false after two seconds.
    bool DrainUntil(const std::function<bool()>& condition) {
        const auto deadline = Clock::now() + std::chrono::seconds(2);
        while (Clock::now() < deadline) {
            // Drains before asking, because a load's outcome becomes visible only through a drain.
            // The short sleep leaves the worker time to queue its result.
            dispatcher.Drain();
            if (condition()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }
    // Waits, without draining, until the SDK has queued something for the next frame.
    bool WaitForQueuedEvent(std::size_t count = 1) {
        const auto deadline = Clock::now() + std::chrono::seconds(2);
        // Only counts what is queued, which lets a test act between the queueing and the delivery:
        // detach a handler, destroy an ad or shut the SDK down. The count is the total pending, so
        // two loads need 2.
        while (dispatcher.Pending() < count) {
            if (Clock::now() >= deadline) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    // Changes a copy of the current policy and sets it back, so the short delay and length from
    // SetUp stay in force. SetFill works the same way, and both are called before the load they
    // are meant for.
    void SetViewer(ads::AdViewer viewer) {
        ads::AdPolicy policy = ads::Sdk::Policy();
        policy.viewer = viewer;
        ads::Sdk::SetPolicy(policy);
    }
    void SetFill(bool fill) {
        ads::AdPolicy policy = ads::Sdk::Policy();
        policy.fill = fill;
        ads::Sdk::SetPolicy(policy);
    }

    ads::RewardBasedVideoAd& video = ads::RewardBasedVideoAd::Instance();

    // Records the rewarded video's events in the order they reach the game.
    void RecordVideoEvents() {
        // The handle has to be kept: a handler is detached when its handle dies, and a dropped one
        // would leave the event list empty.
        handles.push_back(video.OnAdRewarded([this](const ads::Reward& reward) {
            events.push_back("reward " + reward.type + " " + std::to_string(reward.amount));
        }));
        handles.push_back(video.OnAdClosed([this] { events.push_back("closed"); }));
        handles.push_back(video.OnAdFailedToLoad([this](const ads::AdFailedToLoadEventArgs& args) {
            events.push_back("failed " + args.message);
        }));
    }
    // True once the result has been delivered and the video is ready to show; false if that has
    // not happened within two seconds, as when there is no fill.
    bool LoadVideo() {
        video.LoadAd(ads::AdRequest::Empty(), "video-unit");
        return DrainUntil([this] { return video.IsLoaded(); });
    }

    engine::Dispatcher dispatcher;
    std::vector<std::string> events;
    // Declared last and so destroyed first: the handlers, which write into events through the
    // fixture, are detached while events still exists.
    std::vector<ads::AdHandle> handles;
};

// The three loadable formats behind one face, so the load rules are checked for each.
struct LoadCase {
    const char* name;
    std::function<void()> load;
    std::function<bool()> isLoaded;
    // Shares ownership of the ad with the two functions. Empty for the rewarded video, which is a
    // single instance that no test owns.
    std::shared_ptr<void> owner;
};

// Names other than "interstitial" and "banner" fall through to the rewarded video.
LoadCase MakeCase(const char* name) {
    const std::string format = name;
    if (format == "interstitial") {
        auto ad = std::make_shared<ads::InterstitialAd>("interstitial-unit");
        return {name, [ad] { ad->LoadAd(ads::AdRequest::Empty()); }, [ad] { return ad->IsLoaded(); }, ad};
    }
    if (format == "banner") {
        auto ad = std::make_shared<ads::BannerView>("banner-unit", ads::AdSize::SmartBanner(),
                                                    ads::AdPosition::Bottom);
        return {name, [ad] { ad->LoadAd(ads::AdRequest::Empty()); }, [ad] { return ad->IsLoaded(); }, ad};
    }
    auto& video = ads::RewardBasedVideoAd::Instance();
    return {name, [&video] { video.LoadAd(ads::AdRequest::Empty(), "video-unit"); },
            [&video] { return video.IsLoaded(); }, nullptr};
}

class AdLoadTest : public AdsTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(AdLoadTest, LoadIsLoadedOnlyOnceTheDispatcherDeliversIt) {
    LoadCase ad = MakeCase(GetParam());
    ad.load();
    EXPECT_FALSE(ad.isLoaded());
    // Once something is pending the worker has handed in its result. An ad that is still unloaded
    // at that point shows that the drain, not the worker, makes the change.
    ASSERT_TRUE(WaitForQueuedEvent());
    EXPECT_FALSE(ad.isLoaded()) << "the worker thread must not change ad state itself";
    dispatcher.Drain();
    EXPECT_TRUE(ad.isLoaded());
}

TEST_P(AdLoadTest, NoFillLeavesItUnloaded) {
    SetFill(false);
    LoadCase ad = MakeCase(GetParam());
    ad.load();
    // A load without fill queues a result too, so this wait ends and the check below is made after
    // delivery, not merely too early.
    ASSERT_TRUE(WaitForQueuedEvent());
    dispatcher.Drain();
    EXPECT_FALSE(ad.isLoaded());
}

TEST_P(AdLoadTest, SecondLoadWhileLoadingStartsNoSecondRequest) {
    LoadCase ad = MakeCase(GetParam());
    ad.load();
    ad.load();
    ASSERT_TRUE(DrainUntil(ad.isLoaded));
    ad.load();  // already loaded
    const ads::AdStats& stats = ads::Sdk::Stats();
    // Each case loads one format only, so the sum over the three counters serves them all. It
    // stays at 1 through a repeat while loading and another once loaded.
    EXPECT_EQ(stats.interstitialLoads + stats.bannerLoads + stats.rewardedLoads, 1);
}

INSTANTIATE_TEST_SUITE_P(Formats, AdLoadTest, ::testing::Values("interstitial", "banner", "rewarded"),
                         [](const auto& info) { return std::string(info.param); });

TEST_F(AdsTest, InitializationCompletesThroughTheDispatcher) {
    bool completed = false;
    // Starts the SDK again over the start in SetUp, this time with a callback. Even this first
    // notice waits for a drain.
    ads::Sdk::Initialize(dispatcher,
                         [&](const ads::InitializationStatus& status) { completed = status.ready; });
    EXPECT_FALSE(completed);
    dispatcher.Drain();
    EXPECT_TRUE(completed);
}

TEST_F(AdsTest, ShowWithNothingLoadedShowsNothingAndRaisesNothing) {
    RecordVideoEvents();
    ads::InterstitialAd interstitial("interstitial-unit");
    interstitial.Show();
    video.Show();
    EXPECT_FALSE(ads::Sdk::Overlay().IsShowing());
    // Five seconds is well past the one second ad, so an ad shown by mistake would end here and
    // its events would turn up in the drain.
    ads::Sdk::Tick(5.0f);
    dispatcher.Drain();
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(ads::Sdk::Stats().rewardedShows + ads::Sdk::Stats().interstitialShows, 0);
}

// One way a video can end: viewer sets how the simulated viewer behaves, viewerAction brings the
// end about, and expected lists the events in their order.
struct ViewingCase {
    const char* name;
    ads::AdViewer viewer;
    std::function<void()> viewerAction;
    std::vector<std::string> expected;
};

void PrintTo(const ViewingCase& c, std::ostream* os) {
    *os << c.name;
}

class RewardedViewingTest : public AdsTest, public ::testing::WithParamInterface<ViewingCase> {};

TEST_P(RewardedViewingTest, EventsFollowHowTheVideoEnded) {
    const ViewingCase& c = GetParam();
    SetViewer(c.viewer);
    RecordVideoEvents();
    ASSERT_TRUE(LoadVideo());
    video.Show();
    ASSERT_EQ(ads::Sdk::Overlay().format, ads::AdFormat::RewardedVideo);
    EXPECT_EQ(ads::Sdk::Overlay().unitId, "video-unit");
    EXPECT_FALSE(video.IsLoaded()) << "a shown video is used up";
    c.viewerAction();
    EXPECT_FALSE(ads::Sdk::Overlay().IsShowing());
    EXPECT_TRUE(events.empty()) << "events wait for the next drain";
    dispatcher.Drain();
    EXPECT_EQ(events, c.expected);
}

// The reward comes before the closing. std::to_string prints a floating-point amount with six
// decimals, hence 1.000000.
const std::vector<std::string> kWatched = {"reward Reward 1.000000", "closed"};
const std::vector<std::string> kClosedOnly = {"closed"};

// The reward depends on reaching the end, by ticks or by FinishOverlay. A viewer who closes early
// is gone at the first tick, 0.01 seconds in, and CloseOverlay halfway through gives no reward
// either.
INSTANTIATE_TEST_SUITE_P(Endings, RewardedViewingTest,
                         ::testing::Values(ViewingCase{"HeadlessWatchToEnd", ads::AdViewer::WatchToEnd,
                                                       [] {
                                                           // The ad lasts 1 second: the first tick leaves 0.4
                                                           // and the second passes the end. A failed ASSERT
                                                           // here leaves only the lambda, not the test.
                                                           ads::Sdk::Tick(0.6f);
                                                           ASSERT_NEAR(ads::Sdk::Overlay().secondsLeft, 0.4f,
                                                                       1e-5f);
                                                           ads::Sdk::Tick(0.6f);
                                                       },
                                                       kWatched},
                                           ViewingCase{"HeadlessCloseEarly", ads::AdViewer::CloseEarly,
                                                       [] { ads::Sdk::Tick(0.01f); }, kClosedOnly},
                                           ViewingCase{"DesktopCloseButton", ads::AdViewer::WatchToEnd,
                                                       [] {
                                                           ads::Sdk::Tick(0.5f);
                                                           ads::Sdk::CloseOverlay();
                                                       },
                                                       kClosedOnly},
                                           ViewingCase{"DesktopPlaybackEnded", ads::AdViewer::WatchToEnd,
                                                       [] { ads::Sdk::FinishOverlay(); }, kWatched}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdsTest, ShownVideoNeedsANewLoadBeforeItShowsAgain) {
    RecordVideoEvents();
    ASSERT_TRUE(LoadVideo());
    video.Show();
    ads::Sdk::FinishOverlay();
    dispatcher.Drain();
    events.clear();
    video.Show();
    EXPECT_FALSE(ads::Sdk::Overlay().IsShowing());
    ASSERT_TRUE(LoadVideo());
    video.Show();
    EXPECT_TRUE(ads::Sdk::Overlay().IsShowing());
    // The show between the two loads found nothing to show and is not counted, which leaves the
    // first and the last.
    EXPECT_EQ(ads::Sdk::Stats().rewardedShows, 2);
}

TEST_F(AdsTest, FailedLoadRaisesFailedToLoadWithTheReason) {
    RecordVideoEvents();
    SetFill(false);
    video.LoadAd(ads::AdRequest::Empty(), "video-unit");
    ASSERT_TRUE(DrainUntil([&] { return !events.empty(); }));
    EXPECT_EQ(events, std::vector<std::string>{"failed No fill"});
    // A failed load must clear the loading state, or the next LoadAd would be taken for a repeat
    // and start no request.
    EXPECT_FALSE(video.IsLoading());

    SetFill(true);
    events.clear();
    video.LoadAd(ads::AdRequest::Empty(), "");
    // Fill is on again, so this failure can only come from the unit id.
    ASSERT_TRUE(DrainUntil([&] { return !events.empty(); }));
    EXPECT_EQ(events, std::vector<std::string>{"failed Invalid ad unit id"});
}

TEST_F(AdsTest, DetachedHandlerMissesAnEventAlreadyQueued) {
    std::vector<std::string> kept;
    // These two handlers stay attached as a control: they prove that the events were raised, so a
    // count of 0 for the others means they were skipped.
    auto keptHandle =
        video.OnAdFailedToLoad([&](const ads::AdFailedToLoadEventArgs&) { kept.push_back("failed"); });
    auto keptReward = video.OnAdRewarded([&](const ads::Reward&) { kept.push_back("reward"); });
    int detachedCalls = 0;
    auto failedHandle = video.OnAdFailedToLoad([&](const ads::AdFailedToLoadEventArgs&) { ++detachedCalls; });

    SetFill(false);
    video.LoadAd(ads::AdRequest::Empty(), "video-unit");
    ASSERT_TRUE(WaitForQueuedEvent());
    // The result is already queued, so the handler was attached when the load ended but is not
    // when the event is delivered. Delivery is what counts.
    failedHandle.Detach();
    dispatcher.Drain();

    SetFill(true);
    ASSERT_TRUE(LoadVideo());
    {
        auto rewardHandle = video.OnAdRewarded([&](const ads::Reward&) { ++detachedCalls; });
        video.Show();
        ads::Sdk::FinishOverlay();
        // One entry is pending for the ended showing, so the reward has not been delivered when
        // rewardHandle goes out of scope and detaches its handler.
        ASSERT_EQ(dispatcher.Pending(), 1u);
    }  // the owner dies with the reward queued
    dispatcher.Drain();

    EXPECT_EQ(detachedCalls, 0);
    EXPECT_EQ(kept, (std::vector<std::string>{"failed", "reward"})) << "the events themselves were raised";
}

TEST_F(AdsTest, HandlerDetachedByAnEarlierHandlerOfTheSameShowingIsSkipped) {
    // A manager destroyed from its reward handler must not also hear the closed event.
    int closedCalls = 0;
    ads::AdHandle closedHandle = video.OnAdClosed([&] { ++closedCalls; });
    // The reward is raised first, so this detaches the closed handler in the middle of the
    // delivery. Whether a handler is attached must therefore be looked at when its own event
    // comes, not once for the whole showing.
    ads::AdHandle rewardHandle = video.OnAdRewarded([&](const ads::Reward&) { closedHandle.Detach(); });
    ASSERT_TRUE(LoadVideo());
    video.Show();
    ads::Sdk::FinishOverlay();
    dispatcher.Drain();
    EXPECT_EQ(closedCalls, 0);
}

TEST_F(AdsTest, InterstitialIsUsedUpAndBlocksOtherShowsWhileOnScreen) {
    ads::InterstitialAd interstitial("interstitial-unit");
    interstitial.LoadAd(ads::AdRequest::Empty());
    ASSERT_TRUE(LoadVideo());
    // The drains inside LoadVideo may have delivered the interstitial already; then this succeeds
    // on its first pass.
    ASSERT_TRUE(DrainUntil([&] { return interstitial.IsLoaded(); }));

    interstitial.Show();
    EXPECT_EQ(ads::Sdk::Overlay().format, ads::AdFormat::Interstitial);
    // There is only one overlay, so the second ad is refused and the first stays up. The refusal
    // must not use up the loaded video.
    video.Show();
    EXPECT_EQ(ads::Sdk::Overlay().format, ads::AdFormat::Interstitial);
    EXPECT_TRUE(video.IsLoaded()) << "a show refused while another ad is up keeps the video";

    ads::Sdk::Tick(2.0f);
    EXPECT_FALSE(ads::Sdk::Overlay().IsShowing());
    EXPECT_FALSE(interstitial.IsLoaded());
    interstitial.Show();
    EXPECT_FALSE(ads::Sdk::Overlay().IsShowing());
}

TEST_F(AdsTest, BannerAppearsOnceShownAndLoadedAndDestroyIsFinal) {
    ads::BannerView banner("banner-unit", ads::AdSize::SmartBanner(), ads::AdPosition::Bottom);
    // Showing before loading is remembered: the banner appears by itself when the load is
    // delivered, with no second Show.
    banner.Show();
    banner.LoadAd(ads::AdRequest::Empty());
    EXPECT_FALSE(banner.IsVisible());
    ASSERT_TRUE(DrainUntil([&] { return banner.IsVisible(); }));
    const auto visible = ads::Sdk::VisibleBanners();
    ASSERT_EQ(visible.size(), 1u);
    EXPECT_EQ(visible[0].unitId, "banner-unit");
    EXPECT_TRUE(visible[0].size.fullWidth);
    EXPECT_EQ(visible[0].position, ads::AdPosition::Bottom);

    // After Destroy both calls are ignored. The load counter staying at 1 shows that not even a
    // request was started.
    banner.Destroy();
    banner.Show();
    banner.LoadAd(ads::AdRequest::Empty());
    EXPECT_FALSE(banner.IsVisible());
    EXPECT_TRUE(ads::Sdk::VisibleBanners().empty());
    EXPECT_EQ(ads::Sdk::Stats().bannerLoads, 1);
}

TEST_F(AdsTest, BannerDestroyedWhileLoadingNeverAppears) {
    ads::BannerView banner("banner-unit", ads::AdSize::SmartBanner(), ads::AdPosition::Bottom);
    banner.LoadAd(ads::AdRequest::Empty());
    banner.Show();
    banner.Destroy();
    // Destroying the banner does not withdraw its load; the result is still queued and has to be
    // ignored when it arrives.
    ASSERT_TRUE(WaitForQueuedEvent());
    dispatcher.Drain();
    EXPECT_FALSE(banner.IsVisible());
    EXPECT_FALSE(banner.IsLoaded());
}

TEST_F(AdsTest, AdDestroyedWithItsResultQueuedIsLeftAlone) {
    auto interstitial = std::make_unique<ads::InterstitialAd>("interstitial-unit");
    interstitial->LoadAd(ads::AdRequest::Empty());
    // The result must be queued before the ad is destroyed, so that the drain meets an entry whose
    // ad is already gone.
    ASSERT_TRUE(WaitForQueuedEvent());
    interstitial.reset();
    EXPECT_EQ(dispatcher.Drain(), 1u);  // runs, and must not touch the destroyed ad
}

TEST_F(AdsTest, ResultsQueuedBeforeAShutdownDoNothing) {
    RecordVideoEvents();
    ads::InterstitialAd interstitial("interstitial-unit");
    interstitial.LoadAd(ads::AdRequest::Empty());
    video.LoadAd(ads::AdRequest::Empty(), "video-unit");
    // Waits for both results, so that neither is still with the worker when the SDK shuts down.
    ASSERT_TRUE(WaitForQueuedEvent(2));
    ads::Sdk::Shutdown();
    // Starts again on the same dispatcher, which still holds the entries from before. Draining
    // them must not load ads in the new run.
    ads::Sdk::Initialize(dispatcher, nullptr);
    dispatcher.Drain();
    EXPECT_FALSE(interstitial.IsLoaded());
    EXPECT_FALSE(video.IsLoaded());
    EXPECT_TRUE(events.empty());
    // Shutdown drops the video's handlers although the fixture still holds their handles.
    EXPECT_EQ(video.AttachedHandlerCount(), 0u);
}

TEST_F(AdsTest, ShutdownDoesNotWaitForALongLoad) {
    ads::AdPolicy slow = ads::Sdk::Policy();
    slow.loadDelayMs = 60'000;
    ads::Sdk::SetPolicy(slow);
    ads::InterstitialAd interstitial("interstitial-unit");
    interstitial.LoadAd(ads::AdRequest::Empty());
    const auto start = Clock::now();
    ads::Sdk::Shutdown();
    // The worker is in the middle of a 60 second delay, so Shutdown has to break that off instead
    // of sitting it out. Five seconds leaves room for a slow machine.
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(5));
    // Has the SDK running again for what follows: the interstitial's destructor and then the
    // Shutdown in TearDown.
    ads::Sdk::Initialize(dispatcher, nullptr);
}

}  // namespace
