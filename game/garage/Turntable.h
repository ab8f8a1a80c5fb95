#pragma once
// Turns the car on show slowly about the up axis, so the player sees it from every side. Only the
// shown car is active, so only it turns; the catalogue hands its angle on to the next car.

#include "engine/core/Behaviour.h"

namespace game {

class Turntable final : public engine::Behaviour {
public:
    float degreesPerSecond = 12.0f;  // clockwise seen from above; game time, so a pause holds it

    void OnUpdate() override;
};

}  // namespace game
