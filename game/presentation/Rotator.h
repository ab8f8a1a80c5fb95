#pragma once
// Spins a prop (a sign, a fan, a showroom turntable) about its own vertical axis.

#include "engine/core/Behaviour.h"

namespace engine {
class Transform;
}

namespace game {

class Rotator final : public engine::Behaviour {
public:
    float speed = 10.0f;  // degrees per second of game time

    void OnUpdate() override;

    // Turns the transform about its own local y axis; positive degrees turn clockwise seen from
    // above its head. Cam turns the same way.
    static void TurnAboutOwnUp(engine::Transform& transform, float degrees);
};

}  // namespace game
