/*
 * Queues tasks under a mutex and runs them in batches on the draining thread. Each Drain moves its
 * share of the queue into a local batch under the lock, then passes it to Run after letting go.
 * Tasks can therefore post again without deadlock, and what they post waits for a later drain.
 */
#include "engine/core/Dispatcher.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace engine {

void Dispatcher::Post(Task task, Source source) {
    std::lock_guard lock(mutex);
    queue.push_back({std::move(task), source});
}

std::size_t Dispatcher::Run(std::vector<Entry>& batch) {
    // Recorded before any task runs, so a task that asks for LastSources sees its own batch.
    lastSources.clear();
    for (const Entry& entry : batch) lastSources.push_back(entry.source);
    for (auto& entry : batch) entry.task();
    return batch.size();
}

std::size_t Dispatcher::Drain() {
    std::vector<Entry> batch;
    {
        std::lock_guard lock(mutex);
        batch.swap(queue);
    }
    return Run(batch);
}

std::size_t Dispatcher::Drain(std::size_t most) {
    std::vector<Entry> batch;
    {
        std::lock_guard lock(mutex);
        // Capped at the queue's length, so the iterators below never pass its end.
        const std::size_t count = std::min(most, queue.size());
        batch.assign(std::make_move_iterator(queue.begin()),
                     std::make_move_iterator(queue.begin() + long(count)));
        queue.erase(queue.begin(), queue.begin() + long(count));
    }
    return Run(batch);
}

std::size_t Dispatcher::Drain(const std::vector<Source>& sources) {
    std::vector<Entry> batch;
    {
        std::lock_guard lock(mutex);
        std::vector<bool> taken(queue.size(), false);
        for (Source wanted : sources) {
            for (std::size_t i = 0; i < queue.size(); ++i) {
                // A moved entry stays in place with its source intact, so the taken flag is what
                // stops a second match. With queued sources 1, 2, 1 and wanted 2, 1, 1, the batch
                // takes indices 1, 0, 2.
                if (taken[i] || queue[i].source != wanted) continue;
                taken[i] = true;
                batch.push_back(std::move(queue[i]));
                break;
            }
        }
        std::vector<Entry> rest;
        for (std::size_t i = 0; i < queue.size(); ++i)
            if (!taken[i]) rest.push_back(std::move(queue[i]));
        queue.swap(rest);
    }
    return Run(batch);
}

std::size_t Dispatcher::Pending() const {
    std::lock_guard lock(mutex);
    return queue.size();
}

std::size_t Dispatcher::Pending(Source source) const {
    std::lock_guard lock(mutex);
    return std::size_t(std::count_if(queue.begin(), queue.end(),
                                     [source](const Entry& entry) { return entry.source == source; }));
}

void Dispatcher::Clear() {
    std::lock_guard lock(mutex);
    queue.clear();
}

}  // namespace engine
