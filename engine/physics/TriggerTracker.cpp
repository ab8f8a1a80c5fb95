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

void TriggerTracker::Update(std::vector<Pair> found) {
    std::vector<PendingExit> exits;
    exits.swap(pendingExits);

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
    for (Tracked& t : current) {
        if (t.ended || (t.trigger != &collider && t.other != &collider)) continue;
        t.ended = true;
        if (!t.announced) continue;  // its Enter never went out
        (destroying ? now : pendingExits).push_back({t.trigger, t.other});
    }
    if (destroying) {
        // Exits queued when one side was disabled cannot wait for a step the collider will not see.
        for (auto it = pendingExits.begin(); it != pendingExits.end();) {
            if (it->trigger.Get() == &collider || it->other.Get() == &collider) {
                now.push_back(*it);
                it = pendingExits.erase(it);
            } else {
                ++it;
            }
        }
    }
    for (const PendingExit& e : now) Deliver(TriggerPhase::Exit, e);
}

}  // namespace engine
