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
        entries.push_back(Entry{Clock::now() + delay, &dispatcher, std::move(task)});
    }
    wake.notify_all();
}

std::size_t AdScheduler::Waiting() const {
    std::lock_guard lock(mutex);
    return entries.size();
}

void AdScheduler::Run() {
    std::unique_lock lock(mutex);
    while (!stopping) {
        if (entries.empty()) {
            wake.wait(lock);
            continue;
        }
        // Earliest due first; among equal times the earlier request, so results keep request order.
        auto next = std::min_element(entries.begin(), entries.end(),
                                     [](const Entry& a, const Entry& b) { return a.due < b.due; });
        // Copy the time: a request posted while this thread waits may grow entries and move it.
        if (const auto due = next->due; Clock::now() < due) {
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
