#pragma once
// Turns the car on show slowly about the up axis, so the player sees it from every side. Only the
// shown car is active, so only it turns; the catalogue hands its angle on to the next car. With the
// garage's motion clock it comes to rest with the garage left alone (and while the player turns the
// show camera), and turns on from where it stood.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace game {

class AmbientMotion;

class Turntable final : public engine::Behaviour {
public:
    float degreesPerSecond = 12.0f;     // clockwise seen from above; game time, so a pause holds it
    engine::Ref<AmbientMotion> motion;  // empty: it turns all the time

    void OnUpdate() override;
};

}  // namespace game
