#pragma once
// Hands completions from worker threads to the frame thread. Any thread may Post; the engine calls
// Drain at the start of each frame, on the frame thread, so game code never runs elsewhere.
//
// Each task carries the source it came from (0, the frame thread itself, unless the poster names
// its worker thread). Tasks of one source keep their order, but two worker threads' tasks meet in
// the order their threads happened to post them: a replay, which must hand each frame the very
// completions the recorded run had, drains by the recorded sources (Drain(sources)).

#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

namespace engine {

class Dispatcher {
public:
    using Task = std::function<void()>;
    using Source = std::uint8_t;
    static constexpr Source kFrameThread = 0;

    void Post(Task task, Source source = kFrameThread);
    // Runs every task posted before the call, in posting order; tasks they post wait for the next drain.
    // Returns how many ran.
    std::size_t Drain();
    // The same for the first `most` tasks posted; the rest wait.
    std::size_t Drain(std::size_t most);
    // For each source named, in that order, the first task still waiting from it (a source named
    // twice gives its first two); a source with none waiting is passed over. A replay drains in each
    // frame what the recorded run did.
    std::size_t Drain(const std::vector<Source>& sources);
    std::size_t Pending() const;
    std::size_t Pending(Source source) const;
    // The sources of the tasks the last drain ran, in the order they ran.
    const std::vector<Source>& LastSources() const { return lastSources; }
    void Clear();

private:
    struct Entry {
        Task task;
        Source source;
    };
    std::size_t Run(std::vector<Entry>& batch);

    mutable std::mutex mutex;
    std::vector<Entry> queue;
    std::vector<Source> lastSources;  // frame thread only
};

}  // namespace engine
