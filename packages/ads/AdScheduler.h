#pragma once
// The SDK's background thread. It only waits: a load's result is posted to the dispatcher once its
// delay has passed, so every change of ad state still happens on the frame thread.

#include "engine/core/Dispatcher.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace ads {

// The source the scheduler's completions carry in the dispatcher (its own thread posts them).
constexpr engine::Dispatcher::Source kSchedulerSource = 1;

class AdScheduler {
public:
    using Clock = std::chrono::steady_clock;

    AdScheduler();
    // Joins the thread; results still waiting are dropped, never posted.
    ~AdScheduler();
    AdScheduler(const AdScheduler&) = delete;
    AdScheduler& operator=(const AdScheduler&) = delete;

    void PostAfter(engine::Dispatcher& dispatcher, std::chrono::milliseconds delay,
                   engine::Dispatcher::Task task);
    std::size_t Waiting() const;

    // From now on the delays count on a time the caller steps (the game's own clock in a run with no
    // player) instead of the wall clock: posts every result due by `now` before it returns. Results
    // still waiting on the wall clock at the first step are due at it.
    void StepTo(Clock::time_point now);
    void UseWallClock();  // results due on the stepped time are due at once

private:
    struct Entry {
        Clock::time_point due;
        engine::Dispatcher* dispatcher;
        engine::Dispatcher::Task task;
    };

    void Run();
    Clock::time_point Now() const { return stepped ? *stepped : Clock::now(); }
    bool DueWaiting() const;

    mutable std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable idle;  // the thread has posted what is due on the stepped time
    std::vector<Entry> entries;    // unsorted: a handful at most
    std::optional<Clock::time_point> stepped;
    bool stopping = false;
    std::thread thread;  // last: starts once the fields above exist
};

}  // namespace ads
