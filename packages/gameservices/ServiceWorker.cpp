#include "packages/gameservices/ServiceWorker.h"

#include <utility>

namespace gameservices {

ServiceWorker::ServiceWorker(std::string cloudDir)
    : cloudDir(std::move(cloudDir)), thread([this] { Loop(); }) {}

ServiceWorker::~ServiceWorker() {
    {
        std::lock_guard lock(mutex);
        stopping = true;
    }
    wake.notify_all();
    thread.join();
}

void ServiceWorker::RunAfter(std::chrono::milliseconds latency, Job job) {
    {
        std::lock_guard lock(mutex);
        // Never due before the request ahead of it: results keep the order of the requests.
        Clock::time_point due = Now() + latency;
        if (!requests.empty() && requests.back().due > due) due = requests.back().due;
        requests.push_back(Request{due, std::move(job)});
    }
    wake.notify_all();
}

void ServiceWorker::StepTo(Clock::time_point now) {
    std::unique_lock lock(mutex);
    if (!stepped) {
        for (Request& request : requests) request.due = now;
    }
    stepped = now;
    // Most frames nothing falls due: the thread is not woken for them.
    if (!running && !DueWaiting()) return;
    wake.notify_all();
    idle.wait(lock, [this] { return !running && !DueWaiting(); });
}

void ServiceWorker::UseWallClock() {
    {
        std::lock_guard lock(mutex);
        stepped.reset();
    }
    wake.notify_all();
}

CloudDatabase* ServiceWorker::Cloud() {
    if (!cloud) cloud = CloudDatabase::Open(cloudDir);
    return cloud.get();
}

void ServiceWorker::Loop() {
    std::unique_lock lock(mutex);
    for (;;) {
        if (requests.empty()) idle.notify_all();
        wake.wait(lock, [this] { return stopping || !requests.empty(); });
        if (stopping) return;
        if (!DueWaiting()) {
            if (stepped) {
                idle.notify_all();
                wake.wait(lock);  // for the next step, a request or the wall clock again
            } else {
                wake.wait_until(lock, requests.front().due, [this] { return stopping || stepped; });
            }
            continue;
        }
        Request request = std::move(requests.front());
        requests.pop_front();
        running = true;
        lock.unlock();
        request.job(Cloud());
        request = Request{};  // its captures go before the lock is taken again
        lock.lock();
        running = false;
    }
}

}  // namespace gameservices
