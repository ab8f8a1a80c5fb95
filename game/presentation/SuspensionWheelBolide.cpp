/*
 * Runs once per late update in two steps. Each carrier first takes its wheel's position, then the
 * front left and front right parts are turned by one share computed from the frame time, using the
 * positions the first step left. The two sides share wheelTran and lastPos, so the right side
 * overwrites what the left one computed.
 */
#include "game/presentation/SuspensionWheelBolide.h"

#include <algorithm>
#include <array>
#include <cassert>

#include "engine/core/Time.h"
#include "engine/math/Rotation.h"
#include "engine/math/Vectors.h"

namespace game {
namespace {

using SWB = SuspensionWheelBolide;

// Entry i here and entry i of kCarriers must name the same corner, because OnLateUpdate pairs them
// by index.
constexpr std::array<SWB::Placement SWB::*, SWB::kCornerCount> kWheels{&SWB::wheelFL, &SWB::wheelFR,
                                                                       &SWB::wheelBL, &SWB::wheelBR};
constexpr std::array<SWB::Placement SWB::*, SWB::kCornerCount> kCarriers{
    &SWB::suspensionFL, &SWB::suspensionFR, &SWB::suspensionBL, &SWB::suspensionBR};

void Carry(const SuspensionWheelBolide::Placement& carrier, const SuspensionWheelBolide::Placement& wheel) {
    // Only the position is copied. A corner with either reference empty is skipped and the others
    // still move.
    if (carrier && wheel) carrier->GetTransform().SetPosition(wheel->GetTransform().Position());
}

}  // namespace

SWB::Placement& SWB::Wheel(std::size_t corner) {
    assert(corner < kCornerCount && "a car has four corners");
    return this->*kWheels[corner];
}

SWB::Placement& SWB::Carrier(std::size_t corner) {
    assert(corner < kCornerCount && "a car has four corners");
    return this->*kCarriers[corner];
}

void SuspensionWheelBolide::OnLateUpdate() {
    for (std::size_t corner = 0; corner < kCornerCount; ++corner) Carry(Carrier(corner), Wheel(corner));
    const float share = std::min(engine::Time::DeltaTime() * trunSpeed, 1.0f);
    TurnFront(wheelLook_FL, susLook_FL, share);
    TurnFront(wheelLook_FR, susLook_FR, share);
}

void SuspensionWheelBolide::TurnFront(const Placement& wheelLook, const Placement& susLook, float share) {
    if (!wheelLook || !susLook) return;
    engine::Transform& part = susLook->GetTransform();
    wheelTran = wheelLook->GetTransform().Position() - part.Position();
    // Dropping the height difference keeps the facing direction level, so the part cannot tilt.
    wheelTran.y = 0.0f;
    // Reference points on one vertical line give no direction to face: the part keeps its rotation
    // (and lastPos its last target) rather than swinging to an arbitrary one.
    if (engine::Normalized(wheelTran) == engine::kVectorZero) return;
    lastPos = engine::LookRotation(-wheelTran, engine::kVectorUp);
    part.SetRotation(engine::Slerp(part.Rotation(), lastPos, share));
}

}  // namespace game
