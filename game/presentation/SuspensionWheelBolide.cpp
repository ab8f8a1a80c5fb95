#include "game/presentation/SuspensionWheelBolide.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/math/Rotation.h"
#include "engine/math/Vectors.h"

namespace game {
namespace {

void Carry(const SuspensionWheelBolide::Placement& carrier, const SuspensionWheelBolide::Placement& wheel) {
    if (carrier && wheel) carrier->GetTransform().SetPosition(wheel->GetTransform().Position());
}

}  // namespace

void SuspensionWheelBolide::OnLateUpdate() {
    Carry(suspensionFL, wheelFL);
    Carry(suspensionFR, wheelFR);
    Carry(suspensionBL, wheelBL);
    Carry(suspensionBR, wheelBR);
    const float share = std::min(engine::Time::DeltaTime() * trunSpeed, 1.0f);
    TurnFront(wheelLook_FL, susLook_FL, share);
    TurnFront(wheelLook_FR, susLook_FR, share);
}

void SuspensionWheelBolide::TurnFront(const Placement& wheelLook, const Placement& susLook, float share) {
    if (!wheelLook || !susLook) return;
    engine::Transform& part = susLook->GetTransform();
    wheelTran = wheelLook->GetTransform().Position() - part.Position();
    wheelTran.y = 0.0f;
    // Reference points on one vertical line give no direction to face: the part keeps its rotation
    // (and lastPos its last target) rather than swinging to an arbitrary one.
    if (engine::Normalized(wheelTran) == engine::kVectorZero) return;
    lastPos = engine::LookRotation(-wheelTran, engine::kVectorUp);
    part.SetRotation(engine::Slerp(part.Rotation(), lastPos, share));
}

}  // namespace game
