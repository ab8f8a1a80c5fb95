#pragma once
// Turns its object slowly and endlessly about its own up axis: the slow pan of a menu or showroom
// camera.

#include "engine/core/Behaviour.h"

namespace game {

class Cam final : public engine::Behaviour {
public:
    float speed = 0.5f;  // degrees per second of game time

    void OnUpdate() override;
};

}  // namespace game
