#pragma once
// The clock of a menu's ambient motion: the mission menu's scrolling ground, the garage's turntable.
// It runs with game time while the player is at the controls and, restAfterSeconds after the last
// input, eases to rest: a menu left alone comes to one still picture, which the window then stops
// drawing again and again. Any input (key, pointer, finger, controller) eases it back into motion from
// where it stood, so what it moves never jumps. While heldBy (the garage's show camera) is turned by
// the player it rests as well: the car holds still while the player looks round it.
//
// Readers take Seconds() or DeltaSeconds() in any hook of a frame: the clock steps once a frame, on
// its first use, whatever order the scene runs its behaviours in.

#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace game {

class OrbitView;

class AmbientMotion final : public engine::Behaviour {
public:
    float restAfterSeconds = 15.0f;      // real time without input before the motion eases to rest
    float easeToRestSeconds = 2.0f;      // from full speed to rest, left alone
    float easeIntoMotionSeconds = 0.5f;  // from rest to full speed on input, and to rest while held
    engine::Ref<OrbitView> heldBy;       // empty: nothing holds the motion

    // Motion time since the menu opened: game time, slowed and stopped as the motion eases to rest.
    double Seconds();
    // This frame's step of Seconds(); 0 at rest.
    float DeltaSeconds();
    // 0 at rest, 1 at full speed.
    float Speed();
    bool AtRest() { return Speed() == 0.0f; }

    void OnUpdate() override;

private:
    void Advance();

    std::uint64_t steppedFrame = 0;  // the frame whose step is taken
    float idleSeconds = 0.0f;        // real time since the player's last input
    float ramp = 1.0f;               // 0..1, moves linearly; the speed eases along it
    double seconds = 0.0;
    float delta = 0.0f;
};

}  // namespace game
