// The scheduler's delays on a time the caller steps (a run with no player counts them in game time):
// a result is posted at the first step that reaches its due time, already when the step returns, and
// never for wall time passing.

#include "packages/ads/AdScheduler.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

using namespace std::chrono_literals;
using Clock = ads::AdScheduler::Clock;

TEST(AdSchedulerSteppedTest, AResultIsPostedAtTheStepThatReachesItsDueTimeAndNotBefore) {
    engine::Dispatcher dispatcher;
    ads::AdScheduler scheduler;
    const Clock::time_point start{};
    scheduler.StepTo(start);
    int ran = 0;
    scheduler.PostAfter(dispatcher, 50ms, [&] { ran = 2; });
    scheduler.PostAfter(dispatcher, 20ms, [&] { ran = 1; });

    std::this_thread::sleep_for(80ms);  // wall time does not count
    scheduler.StepTo(start + 19ms);
    EXPECT_EQ(dispatcher.Pending(), 0u);
    scheduler.StepTo(start + 20ms);
    EXPECT_EQ(dispatcher.Pending(ads::kSchedulerSource), 1u);
    scheduler.StepTo(start + 49ms);
    EXPECT_EQ(dispatcher.Pending(), 1u);
    scheduler.StepTo(start + 50ms);
    EXPECT_EQ(dispatcher.Pending(ads::kSchedulerSource), 2u);
    dispatcher.Drain();
    EXPECT_EQ(ran, 2);  // the shorter delay's result first
    EXPECT_EQ(scheduler.Waiting(), 0u);
}

TEST(AdSchedulerSteppedTest, TheWallClockTakesOverAndHandsBack) {
    engine::Dispatcher dispatcher;
    ads::AdScheduler scheduler;
    // Asked for on the wall clock: due at the first step.
    scheduler.PostAfter(dispatcher, 10min, [] {});
    scheduler.StepTo(Clock::time_point{});
    EXPECT_EQ(dispatcher.Pending(), 1u);

    // Due a minute of stepped time on: the wall clock again makes it due at once.
    scheduler.PostAfter(dispatcher, 1min, [] {});
    scheduler.UseWallClock();
    const auto deadline = Clock::now() + 2s;
    while (dispatcher.Pending() < 2 && Clock::now() < deadline) std::this_thread::sleep_for(1ms);
    EXPECT_EQ(dispatcher.Pending(), 2u);
}

}  // namespace
