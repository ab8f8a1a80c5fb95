#pragma once
// Hands completions from worker threads to the frame thread. Any thread may Post; the engine calls
// Drain at the start of each frame, on the frame thread, so game code never runs elsewhere.

#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

namespace engine {

class Dispatcher {
public:
    using Task = std::function<void()>;

    void Post(Task task);
    // Runs every task posted before the call, in posting order; tasks they post wait for the next drain.
    // Returns how many ran.
    std::size_t Drain();
    // The same for the first `most` tasks posted; the rest wait. A replay drains in each frame as many
    // as the recorded run did.
    std::size_t Drain(std::size_t most);
    std::size_t Pending() const;
    void Clear();

private:
    mutable std::mutex mutex;
    std::vector<Task> queue;
};

}  // namespace engine
