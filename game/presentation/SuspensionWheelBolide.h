#pragma once
// The wheel carriers of a car model: after all updates of each frame the four carriers are moved onto
// their wheels (which the vehicle controller places), and the two front parts turn smoothly toward
// the way their wheels steer. A front part faces from its wheel's reference point toward itself,
// upright; at the default turning rate and 50 frames a second it covers 40 % of the remaining angle a
// frame, and a frame of 0.05 s or longer takes it all the way.

#include <cstddef>

#include "engine/core/Behaviour.h"
#include "engine/core/Entity.h"
#include "engine/core/Ref.h"
#include "engine/math/MathTypes.h"

namespace game {

class SuspensionWheelBolide final : public engine::Behaviour {
public:
    using Placement = engine::Ref<engine::Entity>;

    Placement wheelFL, wheelFR, wheelBL, wheelBR;
    Placement wheelLook_FL, wheelLook_FR;  // reference points on the front wheels
    Placement susLook_FL, susLook_FR;      // the front parts that are turned
    Placement suspensionFL, suspensionFR, suspensionBL, suspensionBR;
    engine::Vector3 wheelTran{0.0f};                     // last horizontal offset computed
    engine::Quaternion lastPos{1.0f, 0.0f, 0.0f, 0.0f};  // last target rotation computed
    float trunSpeed = 20.0f;  // share of the remaining turn per second; at most all of it in a frame

    static constexpr std::size_t kCornerCount = 4;
    // The wheels and their carriers by corner in the vehicle controller's wheel order (front left,
    // front right, back left, back right), for the builders that fill them in a loop.
    Placement& Wheel(std::size_t corner);
    Placement& Carrier(std::size_t corner);

    void OnLateUpdate() override;

private:
    void TurnFront(const Placement& wheelLook, const Placement& susLook, float share);
};

}  // namespace game
