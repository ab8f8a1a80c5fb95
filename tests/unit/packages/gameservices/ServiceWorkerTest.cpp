// The worker's latencies on a time the caller steps (a run with no player counts them in game time):
// a step returns once every request due by it has finished, a slow one under way too, and wall time
// passing runs nothing.

#include "packages/gameservices/ServiceWorker.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>

namespace {

using namespace std::chrono_literals;
using Clock = gameservices::ServiceWorker::Clock;

TEST(ServiceWorkerSteppedTest, AStepReturnsOnceTheRequestsDueByItHaveFinished) {
    const std::filesystem::path cloud = std::filesystem::temp_directory_path() / "safar-worker-stepped";
    std::atomic<int> done = 0;
    {
        gameservices::ServiceWorker worker(cloud.string());
        const Clock::time_point start{};
        worker.StepTo(start);
        // Due at once, and slow: it is under way on the thread when the step comes.
        worker.RunAfter(0ms, [&](gameservices::CloudDatabase*) {
            std::this_thread::sleep_for(30ms);
            done = 1;
        });
        worker.RunAfter(200ms, [&](gameservices::CloudDatabase*) { done = 2; });
        std::this_thread::sleep_for(5ms);
        worker.StepTo(start);
        EXPECT_EQ(done, 1);

        std::this_thread::sleep_for(250ms);  // wall time does not count
        EXPECT_EQ(done, 1);
        worker.StepTo(start + 199ms);
        EXPECT_EQ(done, 1);
        worker.StepTo(start + 200ms);
        EXPECT_EQ(done, 2);
    }
    std::filesystem::remove_all(cloud);
}

}  // namespace
