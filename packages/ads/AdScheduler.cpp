#include "packages/ads/AdScheduler.h"

#include <algorithm>
#include <utility>

namespace ads {

AdScheduler::AdScheduler() : thread([this] { Run(); }) {}

AdScheduler::~AdScheduler() {
    {
        std::lock_guard lock(mutex);
        stopping = true;
    }
    wake.notify_all();
    thread.join();
}

void AdScheduler::PostAfter(engine::Dispatcher& dispatcher, std::chrono::milliseconds delay,
                            engine::Dispatcher::Task task) {
    {
        std::lock_guard lock(mutex);
        entries.push_back(Entry{Now() + delay, &dispatcher, std::move(task)});
    }
    wake.notify_all();
}

std::size_t AdScheduler::Waiting() const {
    std::lock_guard lock(mutex);
    return entries.size();
}

bool AdScheduler::DueWaiting() const {
    const Clock::time_point now = Now();
    return std::any_of(entries.begin(), entries.end(), [now](const Entry& e) { return e.due <= now; });
}

void AdScheduler::StepTo(Clock::time_point now) {
    std::unique_lock lock(mutex);
    if (!stepped) {
        for (Entry& entry : entries) entry.due = std::min(entry.due, now);
    }
    stepped = now;
    // Most frames nothing falls due: the thread is not woken for them.
    if (!DueWaiting()) return;
    wake.notify_all();
    // The thread posts under the lock, so nothing due waiting means every due result is posted.
    idle.wait(lock, [this] { return stopping || !DueWaiting(); });
}

void AdScheduler::UseWallClock() {
    {
        std::lock_guard lock(mutex);
        stepped.reset();
    }
    wake.notify_all();
}

void AdScheduler::Run() {
    std::unique_lock lock(mutex);
    while (!stopping) {
        if (entries.empty() || (stepped && !DueWaiting())) {
            idle.notify_all();
            wake.wait(lock);  // for a request, the next step or the wall clock again
            continue;
        }
        // Earliest due first; among equal times the earlier request, so results keep request order.
        auto next = std::min_element(entries.begin(), entries.end(),
                                     [](const Entry& a, const Entry& b) { return a.due < b.due; });
        // Copy the time: a request posted while this thread waits may grow entries and move it.
        if (const auto due = next->due; Now() < due) {
            wake.wait_until(lock, due);
            continue;
        }
        Entry entry = std::move(*next);
        entries.erase(next);
        // Posting under the lock keeps the destructor from finishing while a post is under way.
        entry.dispatcher->Post(std::move(entry.task), kSchedulerSource);
    }
}

}  // namespace ads
