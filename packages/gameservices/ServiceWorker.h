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

    void RunAfter(std::chrono::milliseconds latency, Job job);

private:
    using Clock = std::chrono::steady_clock;
    struct Request {
        Clock::time_point due;
        Job job;
    };

    void Loop();
    CloudDatabase* Cloud();

    const std::string cloudDir;
    std::unique_ptr<CloudDatabase> cloud;  // used on the worker thread only
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<Request> requests;
    bool stopping = false;
    std::thread thread;  // last: starts once the fields above exist
};

}  // namespace gameservices
