/*
 * Queues tasks under a mutex and runs them in batches on the thread that drains.
 */
#include "engine/core/Dispatcher.h"

#include <utility>

namespace engine {

void Dispatcher::Post(Task task) {
    std::lock_guard lock(mutex);
    queue.push_back(std::move(task));
}

std::size_t Dispatcher::Drain() {
    std::vector<Task> batch;
    {
        std::lock_guard lock(mutex);
        // Swapping the queue out lets tasks run unlocked, so one that posts does not deadlock.
        batch.swap(queue);
    }
    for (auto& task : batch) task();
    return batch.size();
}

std::size_t Dispatcher::Pending() const {
    std::lock_guard lock(mutex);
    return queue.size();
}

void Dispatcher::Clear() {
    std::lock_guard lock(mutex);
    queue.clear();
}

}  // namespace engine
