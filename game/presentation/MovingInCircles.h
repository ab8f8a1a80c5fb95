#pragma once
// Carries a prop around a pivot about the world's vertical (a bird, a drone, a turning sign) and can
// let it bob up and down as it goes. Without a pivot it only bobs, if told to.

#include "engine/core/Behaviour.h"
#include "engine/core/Entity.h"
#include "engine/core/Ref.h"

namespace game {

class MovingInCircles final : public engine::Behaviour {
public:
    static constexpr float kBobPerFrame = 0.015f;  // world units times sin(t), added every frame

    engine::Ref<engine::Entity> pivot;
    float speed = 40.0f;     // degrees per second around the pivot
    bool clockwise = false;  // seen from above
    // The bob is added once a frame, so its size grows with the frame rate.
    bool oscillate = false;
    float t = 0.0f;  // seconds run, the phase of the bob

    void OnUpdate() override;
};

}  // namespace game
