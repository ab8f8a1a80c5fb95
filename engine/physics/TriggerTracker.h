#pragma once
// Turns the overlaps of each physics step into trigger events. After a step it compares, for every
// trigger, the colliders inside it with those of the step before: Exit for those gone, then, pair by
// pair in a fixed order (trigger first joined first, then the other collider likewise), Enter for a
// new one and Stay for every one inside, the new ones included. Each event goes to the behaviours of
// both entities, each told of the other collider.
//
// A collider that leaves the world while paired: when it is destroyed its Exit events go out at once,
// while it still exists; when it is only disabled or deactivated they go out with the next step's
// events, before the others, so that game code never runs inside a SetActive or SetEnabled call.
// Forgetting a collider looks up its own pairs only, so a scene of thousands of triggers ends in time
// that grows with its colliders, not with their square.

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {

class Collider;

class TriggerTracker {
public:
    struct Pair {
        Collider* trigger = nullptr;  // of two triggers, the one that joined first
        Collider* other = nullptr;
    };

    // The overlaps found in this step, in any order and without repeats.
    void Update(std::vector<Pair> found);
    // The collider leaves the world: its pairs end.
    void Forget(Collider& collider, bool destroying);
    std::size_t PairCount() const;

private:
    struct Tracked {
        Collider* trigger;
        Collider* other;
        std::uint64_t triggerSerial;
        std::uint64_t otherSerial;
        bool announced;  // its Enter has gone out
        bool ended;      // a collider of it left the world during this step's delivery
    };
    struct PendingExit {
        Ref<Collider> trigger;
        Ref<Collider> other;
    };

    // Where a collider appears: in current (its pairs) or in pendingExits.
    struct Entry {
        const Collider* collider;
        std::uint32_t at;
        bool operator<(const Entry& o) const { return collider < o.collider; }
    };

    static void Deliver(TriggerPhase phase, Collider& trigger, Collider& other);
    static void Deliver(TriggerPhase phase, const PendingExit& pair);
    void QueueExit(const Tracked& pair);

    std::vector<Tracked> current;           // sorted by serials
    std::vector<Entry> currentIndex;        // both colliders of each pair in current, sorted by collider
    std::vector<PendingExit> pendingExits;  // one emptied (both refs reset) went out early
    std::unordered_multimap<const Collider*, std::uint32_t> pendingIndex;  // into pendingExits
};

}  // namespace engine
