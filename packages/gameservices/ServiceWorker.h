#pragma once
// The client's network thread: runs each request against the cloud file once its latency has passed,
// in request order. It owns the thread's own connection to the cloud, opened at the first request
// (and again at later ones while it cannot be opened).

#include "packages/gameservices/CloudDatabase.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace gameservices {

class ServiceWorker {
public:
    // cloud is null when the cloud file cannot be opened.
    using Job = std::function<void(CloudDatabase* cloud)>;

    explicit ServiceWorker(std::string cloudDir);
    // Joins the thread; requests not yet run are dropped.
    ~ServiceWorker();
    ServiceWorker(const ServiceWorker&) = delete;
    ServiceWorker& operator=(const ServiceWorker&) = delete;

    using Clock = std::chrono::steady_clock;

    void RunAfter(std::chrono::milliseconds latency, Job job);

    // From now on the latencies count on a time the caller steps (the game's own clock in a run with
    // no player) instead of the wall clock: runs every request due by `now` and returns once they
    // have finished, their results posted. Requests still waiting on the wall clock at the first
    // step are due at it.
    void StepTo(Clock::time_point now);
    // Back to the wall clock: requests due on the stepped time are due at once.
    void UseWallClock();

private:
    struct Request {
        Clock::time_point due;
        Job job;
    };

    void Loop();
    CloudDatabase* Cloud();
    Clock::time_point Now() const { return stepped ? *stepped : Clock::now(); }
    bool DueWaiting() const { return !requests.empty() && requests.front().due <= Now(); }

    const std::string cloudDir;
    std::unique_ptr<CloudDatabase> cloud;  // used on the worker thread only
    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable idle;  // the thread has run what is due on the stepped time
    std::deque<Request> requests;
    std::optional<Clock::time_point> stepped;
    bool running = false;  // a request's job is under way, outside the lock
    bool stopping = false;
    std::thread thread;  // last: starts once the fields above exist
};

}  // namespace gameservices
