/*
 * Holds the members of a radio group for Toggle, which joins, leaves and reports a newly lit
 * member. References gone null are skipped when listing and dropped on the next join or leave.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/ui/Toggle.h"

namespace engine {

std::vector<Toggle*> ToggleGroup::Toggles() const {
    std::vector<Toggle*> out;
    for (const auto& member : members) {
        if (Toggle* t = member.Get(); t && !t->IsDestroying()) out.push_back(t);
    }
    return out;
}

Toggle* ToggleGroup::ActiveToggle() const {
    for (Toggle* t : Toggles()) {
        if (t->IsOn()) return t;
    }
    return nullptr;
}

void ToggleGroup::Join(Toggle& toggle) {
    std::erase_if(members, [](const Ref<Toggle>& m) { return !m; });
    if (std::find(members.begin(), members.end(), &toggle) == members.end()) members.emplace_back(&toggle);
}

void ToggleGroup::Leave(Toggle& toggle) {
    std::erase_if(members, [&toggle](const Ref<Toggle>& m) { return !m || m.Get() == &toggle; });
}

void ToggleGroup::TurnOthersOff(Toggle& lit, bool notify) {
    for (Toggle* t : Toggles()) {
        // Apply is used because SetIsOn refuses to turn a member off while allowSwitchOff is
        // false.
        if (t != &lit && t->IsOn()) t->Apply(false, notify);
    }
}

}  // namespace engine
