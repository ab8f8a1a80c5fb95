#pragma once
// Interpolation and smoothing of scalars, vectors and colours. Lerp clamps its fraction to 0..1,
// LerpUnclamped extrapolates beyond it.

#include "engine/math/MathTypes.h"
#include "engine/math/Scalar.h"
#include "engine/math/Vectors.h"

#include <limits>

namespace engine {

inline float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}
inline Vector2 LerpUnclamped(const Vector2& a, const Vector2& b, float t) {
    return a + (b - a) * t;
}
inline Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) {
    return a + (b - a) * t;
}
inline Color LerpUnclamped(const Color& a, const Color& b, float t) {
    return {LerpUnclamped(a.r, b.r, t), LerpUnclamped(a.g, b.g, t), LerpUnclamped(a.b, b.b, t),
            LerpUnclamped(a.a, b.a, t)};
}

inline float Lerp(float a, float b, float t) {
    return LerpUnclamped(a, b, Clamp01(t));
}
inline Vector2 Lerp(const Vector2& a, const Vector2& b, float t) {
    return LerpUnclamped(a, b, Clamp01(t));
}
inline Vector3 Lerp(const Vector3& a, const Vector3& b, float t) {
    return LerpUnclamped(a, b, Clamp01(t));
}
inline Color Lerp(const Color& a, const Color& b, float t) {
    return LerpUnclamped(a, b, Clamp01(t));
}

// Interpolates angles in degrees along the shorter way round: LerpAngle(350, 10, 0.5) is 360, not 180.
// The result is not wrapped into 0..360.
inline float LerpAngle(float a, float b, float t) {
    return a + DeltaAngle(a, b) * Clamp01(t);
}

// One step from current toward target of at most maxDelta, never past it. A negative maxDelta moves away.
inline float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

inline Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta) {
    const Vector3 toTarget = target - current;
    const float distance = glm::length(toTarget);
    if (distance <= maxDistanceDelta || distance == 0.0f) return target;
    return current + toTarget * (maxDistanceDelta / distance);
}

// Critically damped spring toward target that reaches it in about smoothTime seconds without overshoot.
// velocity (units per second) is carried between calls by the caller. deltaTime is the step in seconds:
// a step of 0 or less (a paused game) leaves current and velocity as they are. smoothTime below 0.0001 s
// is taken as 0.0001 s; maxSpeed caps the speed in units per second.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed = std::numeric_limits<float>::infinity());
Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity, float smoothTime,
                   float deltaTime, float maxSpeed = std::numeric_limits<float>::infinity());

}  // namespace engine
