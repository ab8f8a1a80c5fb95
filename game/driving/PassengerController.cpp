#include "game/driving/PassengerController.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Interpolation.h"
#include "engine/math/Rotation.h"
#include "engine/math/Vectors.h"
#include "game/profile/StaticVar.h"

namespace game {

void PassengerController::OnCreate() {
    if (!instance) instance = this;
}

void PassengerController::OnStart() {
    pasAnimator = GetComponent<engine::Animator>();
}

void PassengerController::SetPlayerState(int value) {
    // A walk request may come in the same frame as the passenger's mission woke up, before its
    // first frame has taken the animator.
    if (!pasAnimator) pasAnimator = GetComponent<engine::Animator>();
    if (engine::Animator* animator = pasAnimator.Get()) animator->SetInteger(_playerState, value);
}

void PassengerController::WalkToward(engine::Transform& passengerPos, bool playerState, bool move) {
    if (StaticVar::passengerSit) return;
    engine::Transform& self = GetTransform();
    const engine::Vector3 seat = passengerPos.Position();
    if (engine::Distance(self.Position(), seat) < kSeatReachedDistance) {
        SetPlayerState(kSeated);
        self.SetPositionAndRotation(seat, passengerPos.Rotation());
        GetEntity().SetParent(&passengerPos.GetEntity(), true);
        StartRoutine(setPassengerPos(kSettleSeconds, engine::Ref<engine::Entity>(passengerPos.GetEntity())));
        return;
    }
    SetPlayerState(playerState ? kWalking : kStanding);
    self.SetRotation(engine::LookRotation(seat - self.Position()));
    // Called once per physics step, where the frame's time is the step's.
    if (move)
        self.SetPosition(
            engine::MoveTowards(self.Position(), seat, passangerSpeed * engine::Time::DeltaTime()));
}

engine::Routine PassengerController::setPassengerPos(float t, engine::Ref<engine::Entity> passengerPos) {
    co_await engine::Wait(t);
    // The seat must hold nothing but the passenger: its first child is the one settled. A car gone
    // meanwhile, or a passenger already dropped, leaves nothing to settle.
    if (!passengerPos || passengerPos->GetTransform().ChildCount() == 0) co_return;
    // A restart, Next or HOME pressed meanwhile has cleared the flag for the drive that loads; this
    // scene runs on until the switch, but its passenger is no longer the drive's.
    if (engine::Engine::Current().Scenes().IsLoading()) co_return;
    Settle(passengerPos->GetTransform().Child(0));
    StaticVar::passengerSit = true;
}

void PassengerController::Settle(engine::Transform& passenger) {
    passenger.SetLocalPosition(kSeatedOffset);
    passenger.SetLocalScale(engine::Vector3(kSeatedScale));
}

void PassengerController::DropPassenger(engine::Transform& passengerPos) {
    SetPlayerState(kStanding);
    GetEntity().SetParent(nullptr, true);
    GetTransform().SetPositionAndRotation(passengerPos.Position(), passengerPos.Rotation());
    StaticVar::passengerSit = false;
}

}  // namespace game
