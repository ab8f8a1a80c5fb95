#pragma once
// The passenger of a career mission. While the player's car stands still in the mission's start
// trigger the passenger walks to the car's passenger seat, takes it and becomes part of the car; at the
// finish the passenger is put down at the drop point. The start and finish triggers drive it through
// the static instance. A passenger needs an Animator with the integer "PlayerState": 0 standing,
// 1 walking, 2 seated.

#include <string_view>

#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Entity.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/MathTypes.h"

namespace engine {
class Transform;
}

namespace game {

class PassengerController final : public engine::Behaviour {
public:
    static constexpr std::string_view kPlayerStateName = "PlayerState";
    static constexpr int kStanding = 0;
    static constexpr int kWalking = 1;
    static constexpr int kSeated = 2;
    static constexpr float kSeatReachedDistance = 0.3f;  // m
    static constexpr float kSettleSeconds = 0.1f;
    static constexpr engine::Vector3 kSeatedOffset{0.0f, 0.1f, 0.0f};  // m, in the seat's frame
    static constexpr float kSeatedScale = 0.8f;

    static inline engine::Ref<PassengerController> instance;
    float passangerSpeed = 10.0f;  // m/s
    engine::Ref<engine::Animator> pasAnimator;
    int _playerState = engine::Animator::StringToHash(kPlayerStateName);

    // One step of the walk to the seat: playerState asks for the walking pose, move for the step
    // itself (passangerSpeed times the step time). Nothing once a passenger is seated.
    void WalkToward(engine::Transform& passengerPos, bool playerState, bool move);
    void DropPassenger(engine::Transform& passengerPos);

    // The seated placement under a seat, shared with the car that seats a passenger at spawn.
    static void Settle(engine::Transform& passenger);

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    engine::Routine setPassengerPos(float t, engine::Ref<engine::Entity> passengerPos);
    void SetPlayerState(int value);
};

}  // namespace game
