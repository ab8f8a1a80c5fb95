#pragma once
// Resumable routines as C++20 coroutines. A function returning Routine may
//   co_await Wait(seconds);          // game time, scaled by the time scale (0 holds it)
//   co_await WaitRealtime(seconds);  // unscaled time
//   co_await NextFrame();
//   co_await WaitUntil(predicate);   // checked once per frame
//   co_await OtherRoutine(...);      // runs the other routine to its end first
// Routines are started on an entity (Behaviour::StartRoutine), which steps them once per frame and
// ends them when it is deactivated or destroyed. Starting a routine runs it at once up to its first
// wait, as the routine's caller expects its first lines to have happened.

#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

class Routine {
public:
    enum class WaitKind { None, GameTime, RealTime, Frame, Until, Child };

    struct promise_type {
        WaitKind waitKind = WaitKind::None;
        double resumeAt = 0.0;        // seconds on the clock of waitKind
        std::uint64_t waitFrame = 0;  // frame in which NextFrame was awaited
        std::function<bool()> until;
        std::coroutine_handle<promise_type> child;
        std::coroutine_handle<promise_type> parent;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle(h) {}
    Routine(Routine&& other) noexcept : handle(std::exchange(other.handle, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool IsValid() const { return bool(handle); }
    bool IsDone() const { return !handle || handle.done(); }
    Handle Release() { return std::exchange(handle, {}); }

    // Awaiting a routine runs it as a child; the awaiting routine goes on when the child ends.
    struct ChildAwaiter;
    ChildAwaiter operator co_await() &&;

private:
    Handle handle;
};

// Lives in the awaiting routine's frame, so the child is destroyed with its parent.
struct Routine::ChildAwaiter {
    Routine child;
    bool await_ready() const noexcept { return child.IsDone(); }
    void await_suspend(Handle parent) noexcept;
    void await_resume() const noexcept {}
};

inline Routine::ChildAwaiter Routine::operator co_await() && {
    return ChildAwaiter{std::move(*this)};
}

struct WaitAwaiter {
    Routine::WaitKind kind;
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

struct NextFrameAwaiter {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

struct UntilAwaiter {
    std::function<bool()> predicate;
    bool await_ready() const { return predicate(); }
    void await_suspend(Routine::Handle h) noexcept;
    void await_resume() const noexcept {}
};

inline WaitAwaiter Wait(float seconds) {
    return {Routine::WaitKind::GameTime, seconds};
}
inline WaitAwaiter WaitRealtime(float seconds) {
    return {Routine::WaitKind::RealTime, seconds};
}
inline NextFrameAwaiter NextFrame() {
    return {};
}
inline UntilAwaiter WaitUntil(std::function<bool()> predicate) {
    return {std::move(predicate)};
}

// Identifies a started routine so that it can be stopped; 0 is no routine.
using RoutineId = std::uint64_t;

// The routines of one entity. Stepping a routine that stops itself or its siblings is safe: stopped
// routines are destroyed once the step is over.
class RoutineRunner {
public:
    RoutineRunner() = default;
    RoutineRunner(const RoutineRunner&) = delete;
    RoutineRunner& operator=(const RoutineRunner&) = delete;
    ~RoutineRunner();

    // owner tags the routine with whoever started it (a behaviour), so it can stop its own.
    RoutineId Start(Routine routine, const void* owner = nullptr);
    void Stop(RoutineId id);
    void StopOwnedBy(const void* owner);
    void StopAll();
    // Resumes every routine whose wait is over; finished routines are removed.
    void Step();
    bool Empty() const { return entries.empty(); }
    std::size_t Count() const;

private:
    struct Entry {
        RoutineId id = 0;
        Routine::Handle root;
        const void* owner = nullptr;
        bool stopped = false;
    };
    // Runs the routine until it waits again or ends; true when it has ended.
    static bool Advance(Routine::Handle root);
    void Collect();

    std::vector<Entry> entries;
    RoutineId nextId = 1;
    int stepping = 0;
};

}  // namespace engine
