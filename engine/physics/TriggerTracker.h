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

#include <cstdint>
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

    static void Deliver(TriggerPhase phase, Collider& trigger, Collider& other);
    static void Deliver(TriggerPhase phase, const PendingExit& pair);

    std::vector<Tracked> current;  // sorted by serials
    std::vector<PendingExit> pendingExits;
};

}  // namespace engine
