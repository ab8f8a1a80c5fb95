#pragma once
// Stops the game clock while its entity is active: put on a screen that pauses the game (the pause
// menu, the settings panel of a drive). Every way the screen ends lets the clock run again, whether
// it is closed, its parent hidden or its scene left, since each of them ends with OnDisable.

#include "engine/core/Component.h"

namespace engine {

class ClockStop final : public Component {
public:
    bool IsHolding() const { return holding; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool holding = false;
};

}  // namespace engine
