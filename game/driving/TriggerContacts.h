#pragma once
// The colliders of interest that are inside one trigger now. The engine reports contacts per
// collider, and a car (several boxes on its "Collider" child) or a train (one box per car) enters
// and leaves a trigger as several colliders, on different physics steps. The road facilities count
// them so that a vehicle has left only when its last collider has.
//
// Each collider may be counted as a part of an owner (the vehicle it belongs to) to tell several
// vehicles apart. Colliders destroyed without an exit (a trigger switched off meanwhile) drop out.

#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace engine {
class Collider;
}

namespace game {

class TriggerContacts {
public:
    // False when the collider was counted already (an enter and the stays after it).
    bool Add(engine::Collider& collider, engine::Object* owner = nullptr);
    // False when the collider was not counted (an exit of one that came in unseen).
    bool Remove(engine::Collider& collider);
    bool Empty();
    // A collider of that owner is still inside.
    bool Holds(const engine::Object* owner);
    void Clear() { inside.clear(); }

private:
    struct Entry {
        engine::Ref<engine::Collider> collider;
        engine::Ref<engine::Object> owner;
    };
    void DropGone();

    std::vector<Entry> inside;
};

}  // namespace game
