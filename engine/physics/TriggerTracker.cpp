#include "engine/physics/TriggerTracker.h"

#include <algorithm>
#include <tuple>

#include "engine/core/Entity.h"
#include "engine/physics/Collider.h"

namespace engine {
namespace {

template <class A, class B>
bool Before(const A& a, const B& b) {
    return std::tie(a.triggerSerial, a.otherSerial) < std::tie(b.triggerSerial, b.otherSerial);
}

}  // namespace

std::size_t TriggerTracker::PairCount() const {
    return std::size_t(
        std::count_if(current.begin(), current.end(), [](const Tracked& t) { return !t.ended; }));
}

void TriggerTracker::Deliver(TriggerPhase phase, Collider& trigger, Collider& other) {
    // Both live until the end of the frame at least: destruction never happens inside a hook.
    Behaviour::DeliverTrigger(trigger.GetEntity(), phase, other);
    Behaviour::DeliverTrigger(other.GetEntity(), phase, trigger);
}

void TriggerTracker::Deliver(TriggerPhase phase, const PendingExit& pair) {
    if (pair.trigger && pair.other) Deliver(phase, *pair.trigger, *pair.other);
}

void TriggerTracker::QueueExit(const Tracked& pair) {
    const auto at = std::uint32_t(pendingExits.size());
    pendingExits.push_back({pair.trigger, pair.other});
    pendingIndex.emplace(pair.trigger, at);
    pendingIndex.emplace(pair.other, at);
}

void TriggerTracker::Update(std::vector<Pair> found) {
    std::vector<PendingExit> exits;
    exits.swap(pendingExits);
    pendingIndex.clear();

    std::erase_if(current, [](const Tracked& t) { return t.ended; });
    std::vector<Tracked> next;
    next.reserve(found.size());
    for (const Pair& p : found)
        next.push_back({p.trigger, p.other, p.trigger->serial, p.other->serial, false, false});
    std::sort(next.begin(), next.end(), [](const Tracked& a, const Tracked& b) { return Before(a, b); });

    // Both lists are sorted: walk them together.
    std::size_t i = 0;
    for (Tracked& n : next) {
        for (; i < current.size() && Before(current[i], n); ++i)
            exits.push_back({current[i].trigger, current[i].other});
        if (i < current.size() && !Before(n, current[i])) {
            n.announced = true;  // it was inside at the step before
            ++i;
        }
    }
    for (; i < current.size(); ++i) exits.push_back({current[i].trigger, current[i].other});
    current = std::move(next);
    currentIndex.clear();
    currentIndex.reserve(current.size() * 2);
    for (std::size_t k = 0; k < current.size(); ++k) {
        currentIndex.push_back({current[k].trigger, std::uint32_t(k)});
        currentIndex.push_back({current[k].other, std::uint32_t(k)});
    }
    std::sort(currentIndex.begin(), currentIndex.end());

    for (const PendingExit& e : exits) Deliver(TriggerPhase::Exit, e);
    // A hook may disable a collider (Forget marks its pairs ended) but cannot add to the list.
    for (std::size_t k = 0; k < current.size(); ++k) {
        if (current[k].ended) continue;
        if (!current[k].announced) {
            current[k].announced = true;
            Deliver(TriggerPhase::Enter, *current[k].trigger, *current[k].other);
            if (current[k].ended) continue;
        }
        Deliver(TriggerPhase::Stay, *current[k].trigger, *current[k].other);
    }
}

void TriggerTracker::Forget(Collider& collider, bool destroying) {
    std::vector<PendingExit> now;
    // In the order of current (by serials), as a step would deliver them.
    const auto [from, to] = std::equal_range(currentIndex.begin(), currentIndex.end(), Entry{&collider, 0});
    std::vector<std::uint32_t> mine;
    for (auto it = from; it != to; ++it) mine.push_back(it->at);
    std::sort(mine.begin(), mine.end());
    for (std::uint32_t k : mine) {
        Tracked& t = current[k];
        if (t.ended) continue;
        t.ended = true;
        if (!t.announced) continue;  // its Enter never went out
        if (destroying) {
            now.push_back({t.trigger, t.other});
        } else {
            QueueExit(t);
        }
    }
    if (destroying) {
        // Exits queued when one side was disabled cannot wait for a step the collider will not see.
        const auto [first, last] = pendingIndex.equal_range(&collider);
        std::vector<std::uint32_t> queued;
        for (auto it = first; it != last; ++it) queued.push_back(it->second);
        std::sort(queued.begin(), queued.end());
        for (std::uint32_t k : queued) {
            PendingExit& e = pendingExits[k];
            if (!e.trigger && !e.other) continue;  // gone out already
            now.push_back(e);
            e.trigger.Reset();
            e.other.Reset();
        }
        pendingIndex.erase(&collider);
    }
    for (const PendingExit& e : now) Deliver(TriggerPhase::Exit, e);
}

}  // namespace engine
