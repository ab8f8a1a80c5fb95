#include "game/presentation/AmbientMotion.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "game/presentation/OrbitView.h"

namespace game {
namespace {

// Eases in and out along the ramp: the motion neither starts nor stops with a jerk.
float Smooth(float t) {
    return t * t * (3.0f - 2.0f * t);
}

// Seconds of an ease as the share of the ramp one second moves; an ease of 0 is immediate.
float RampPerSecond(float easeSeconds) {
    return easeSeconds > 0.0f ? 1.0f / easeSeconds : 1e9f;
}

}  // namespace

double AmbientMotion::Seconds() {
    Advance();
    return seconds;
}

float AmbientMotion::DeltaSeconds() {
    Advance();
    return delta;
}

float AmbientMotion::Speed() {
    Advance();
    return Smooth(ramp);
}

void AmbientMotion::OnUpdate() {
    Advance();
}

void AmbientMotion::Advance() {
    const std::uint64_t frame = engine::Time::FrameCount();
    if (frame == steppedFrame) return;
    steppedFrame = frame;
    // Real time: a paused game still counts the player's absence, and still eases.
    const float real = engine::Time::UnscaledDeltaTime();
    idleSeconds = engine::Input::Current().PlayerActive() ? 0.0f : idleSeconds + real;
    const bool held = heldBy && heldBy->IsTurnedByPlayer();
    if (!held && idleSeconds < restAfterSeconds) {
        ramp = std::min(1.0f, ramp + real * RampPerSecond(easeIntoMotionSeconds));
    } else {
        ramp = std::max(0.0f, ramp - real * RampPerSecond(held ? easeIntoMotionSeconds : easeToRestSeconds));
    }
    delta = engine::Time::DeltaTime() * Smooth(ramp);
    seconds += double(delta);
}

}  // namespace game
