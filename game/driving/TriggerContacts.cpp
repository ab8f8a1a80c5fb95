/*
 * Keeps one entry per collider and purges those whose reference has gone empty in each query and
 * change, so a destroyed collider cannot hold a trigger occupied.
 */
#include "game/driving/TriggerContacts.h"

#include <algorithm>

#include "engine/physics/Collider.h"

namespace game {

void TriggerContacts::DropGone() {
    std::erase_if(inside, [](const Entry& e) { return !e.collider; });
}

bool TriggerContacts::Add(engine::Collider& collider, engine::Object* owner) {
    DropGone();
    const bool known = std::any_of(inside.begin(), inside.end(),
                                   [&](const Entry& e) { return e.collider.Get() == &collider; });
    if (known) return false;
    inside.push_back({&collider, owner});
    return true;
}

bool TriggerContacts::Remove(engine::Collider& collider) {
    const auto before = inside.size();
    std::erase_if(inside, [&](const Entry& e) { return e.collider.Get() == &collider; });
    // Compared before the purge, so a destroyed collider dropped in this same call is not mistaken
    // for the one asked about.
    const bool removed = inside.size() != before;
    DropGone();
    return removed;
}

bool TriggerContacts::Empty() {
    DropGone();
    return inside.empty();
}

bool TriggerContacts::Holds(const engine::Object* owner) {
    DropGone();
    // A null owner matches entries that were added without one.
    return std::any_of(inside.begin(), inside.end(), [&](const Entry& e) { return e.owner.Get() == owner; });
}

}  // namespace game
