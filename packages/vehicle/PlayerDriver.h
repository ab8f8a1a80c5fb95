#pragma once
// Feeds the player's car from the keyboard, the game controller and the on-screen controls, once a
// frame, while the car is controllable. A DrivingBot enabled on the same car takes over from it.
//
// Keyboard: W or up arrow throttle, S or down arrow brake, A/D or left/right arrows steer, space
// handbrake, either shift nitro, X gear up, Z gear down. Game controller: right trigger throttle,
// left trigger brake, left stick steer, B handbrake, X nitro, right/left shoulder gear up/down.
// Where several sources press the same pedal the strongest wins; the steering of the source turned
// furthest wins.

#include "engine/core/Behaviour.h"

namespace vehicle {

class PlayerDriver final : public engine::Behaviour {
public:
    void OnUpdate() override;

protected:
    void OnDisable() override;

private:
    bool writing = false;  // the car's input holds what this driver wrote last
};

}  // namespace vehicle
