#include "engine/core/Routine.h"

#include <algorithm>
#include <cstdio>
#include <exception>

#include "engine/core/Time.h"

namespace engine {
namespace {

// Game and real time accumulate in double; a wait ends when the clock is within this of its end, so a
// 1 s wait at 60 frames a second ends on frame 60, not 61.
constexpr double kTimeEpsilon = 1e-6;

bool WaitIsOver(const Routine::promise_type& p) {
    switch (p.waitKind) {
        case Routine::WaitKind::None:
            return true;
        // A timed wait lasts at least until the next frame, so Wait(0) in a loop cannot spin.
        case Routine::WaitKind::GameTime:
            return Time::FrameCount() > p.waitFrame && Time::ElapsedPrecise() + kTimeEpsilon >= p.resumeAt;
        case Routine::WaitKind::RealTime:
            return Time::FrameCount() > p.waitFrame &&
                   Time::UnscaledElapsedPrecise() + kTimeEpsilon >= p.resumeAt;
        case Routine::WaitKind::Frame:
            return Time::FrameCount() > p.waitFrame;
        case Routine::WaitKind::Until:
            return p.until();
        case Routine::WaitKind::Child:
            return !p.child || p.child.done();
    }
    return true;
}

}  // namespace

void Routine::promise_type::unhandled_exception() noexcept {
    std::fputs("a routine threw an exception\n", stderr);
    std::terminate();
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle) handle.destroy();
        handle = std::exchange(other.handle, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle) handle.destroy();
}

void Routine::ChildAwaiter::await_suspend(Handle parent) noexcept {
    auto& p = parent.promise();
    p.waitKind = WaitKind::Child;
    p.child = child.handle;
    child.handle.promise().parent = parent;
}

void WaitAwaiter::await_suspend(Routine::Handle h) const noexcept {
    auto& p = h.promise();
    p.waitKind = kind;
    const double now =
        kind == Routine::WaitKind::GameTime ? Time::ElapsedPrecise() : Time::UnscaledElapsedPrecise();
    p.resumeAt = now + seconds;
    p.waitFrame = Time::FrameCount();
}

void NextFrameAwaiter::await_suspend(Routine::Handle h) const noexcept {
    h.promise().waitKind = Routine::WaitKind::Frame;
    h.promise().waitFrame = Time::FrameCount();
}

void UntilAwaiter::await_suspend(Routine::Handle h) noexcept {
    h.promise().waitKind = Routine::WaitKind::Until;
    h.promise().until = std::move(predicate);
}

RoutineRunner::~RoutineRunner() {
    for (auto& e : entries) {
        if (e.root) e.root.destroy();
    }
}

RoutineId RoutineRunner::Start(Routine routine, const void* owner) {
    if (!routine.IsValid()) return 0;
    const RoutineId id = nextId++;
    Routine::Handle root = routine.Release();
    ++stepping;
    const bool ended = Advance(root);
    --stepping;
    if (ended) {
        root.destroy();
        Collect();
        return id;
    }
    entries.push_back({id, root, owner, false});
    Collect();
    return id;
}

void RoutineRunner::Stop(RoutineId id) {
    for (auto& e : entries) {
        if (e.id == id) e.stopped = true;
    }
    Collect();
}

void RoutineRunner::StopOwnedBy(const void* owner) {
    for (auto& e : entries) {
        if (e.owner == owner) e.stopped = true;
    }
    Collect();
}

void RoutineRunner::StopAll() {
    for (auto& e : entries) e.stopped = true;
    Collect();
}

std::size_t RoutineRunner::Count() const {
    return std::size_t(
        std::count_if(entries.begin(), entries.end(), [](const Entry& e) { return !e.stopped; }));
}

void RoutineRunner::Step() {
    ++stepping;
    // Routines started during the step wait for the next one; index loop since Start may append.
    const std::size_t count = entries.size();
    for (std::size_t i = 0; i < count && i < entries.size(); ++i) {
        if (entries[i].stopped) continue;
        if (Advance(entries[i].root)) entries[i].stopped = true;
    }
    --stepping;
    Collect();
}

bool RoutineRunner::Advance(Routine::Handle root) {
    Routine::Handle h = root;
    for (;;) {
        auto& p = h.promise();
        if (p.waitKind == Routine::WaitKind::Child && p.child && !p.child.done()) {
            h = p.child;  // the innermost running routine decides
            continue;
        }
        if (!WaitIsOver(p)) return false;
        p.waitKind = Routine::WaitKind::None;
        p.child = {};
        p.until = nullptr;
        h.resume();
        if (!h.done()) continue;  // it waits again: check that wait (a new child starts at once)
        if (h == root) return true;
        h = p.parent;  // a child ended: its parent goes on in the same step
    }
}

void RoutineRunner::Collect() {
    if (stepping > 0) return;
    for (auto& e : entries) {
        if (e.stopped && e.root) {
            e.root.destroy();
            e.root = {};
        }
    }
    std::erase_if(entries, [](const Entry& e) { return !e.root; });
}

}  // namespace engine
