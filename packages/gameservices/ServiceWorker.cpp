/*
 * Runs queued jobs one at a time on its own thread. RunAfter gives a job its due time and wakes
 * Loop, which sleeps until the front job is due and then runs it with the mutex released, so
 * callers can queue more meanwhile. Destruction waits for a running job.
 */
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
        Clock::time_point due = Clock::now() + latency;
        if (!requests.empty() && requests.back().due > due) due = requests.back().due;
        requests.push_back(Request{due, std::move(job)});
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
        wake.wait(lock, [this] { return stopping || !requests.empty(); });
        if (stopping) return;
        if (Clock::now() < requests.front().due) {
            // New requests need not cut this wait short, since none is due before the front one;
            // only stopping does.
            wake.wait_until(lock, requests.front().due, [this] { return stopping; });
            continue;
        }
        Request request = std::move(requests.front());
        requests.pop_front();
        lock.unlock();
        request.job(Cloud());
        request = Request{};  // its captures go before the lock is taken again
        lock.lock();
    }
}

}  // namespace gameservices
