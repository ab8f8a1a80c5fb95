#pragma once
// A set of toggles of which at most one is on (radio buttons). With allowSwitchOff false, the lit
// toggle cannot be turned off by clicking it: the player changes the choice by picking another.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class Toggle;

class ToggleGroup final : public Component {
public:
    bool allowSwitchOff = false;

    // The live toggles of the group, in the order they joined.
    std::vector<Toggle*> Toggles() const;
    Toggle* ActiveToggle() const;  // the first one on, or null

private:
    friend class Toggle;
    void Join(Toggle& toggle);
    void Leave(Toggle& toggle);
    // A member turned on: the others go off, running their handlers when notify is set.
    void TurnOthersOff(Toggle& lit, bool notify);

    std::vector<Ref<Toggle>> members;
};

}  // namespace engine
