#include "engine/core/Dispatcher.h"

#include <algorithm>
#include <iterator>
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
        batch.swap(queue);
    }
    for (auto& task : batch) task();
    return batch.size();
}

std::size_t Dispatcher::Drain(std::size_t most) {
    std::vector<Task> batch;
    {
        std::lock_guard lock(mutex);
        const std::size_t count = std::min(most, queue.size());
        batch.assign(std::make_move_iterator(queue.begin()),
                     std::make_move_iterator(queue.begin() + long(count)));
        queue.erase(queue.begin(), queue.begin() + long(count));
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
