#pragma once
// Vector helpers: distances, angles between directions, zero-safe normalising.

#include "engine/math/MathTypes.h"
#include "engine/math/Scalar.h"

#include <glm/geometric.hpp>

namespace engine {

// Vectors shorter than this have no direction: Normalized gives zero for them.
inline constexpr float kMinDirectionLength = 1e-5f;

inline float Distance(const Vector2& a, const Vector2& b) {
    return glm::length(b - a);
}
inline float Distance(const Vector3& a, const Vector3& b) {
    return glm::length(b - a);
}

// The unit vector along v, or zero when v is too short to have a direction (glm::normalize gives NaN).
inline Vector3 Normalized(const Vector3& v) {
    const float length = glm::length(v);
    return length > kMinDirectionLength ? v / length : kVectorZero;
}

// The unsigned angle between two directions in degrees, 0..180; 0 when either is zero.
// atan2 of the cross and dot products stays exact for small angles, where acos of the dot loses digits.
inline float Angle(const Vector3& from, const Vector3& to) {
    return std::atan2(glm::length(glm::cross(from, to)), glm::dot(from, to)) * kRad2Deg;
}

// v shortened to at most maxLength, its direction kept; a maxLength of 0 or less gives zero.
inline Vector3 ClampMagnitude(const Vector3& v, float maxLength) {
    if (!(maxLength > 0.0f)) return kVectorZero;
    const float length = glm::length(v);
    if (length <= maxLength || length == 0.0f) return v;
    return v * (maxLength / length);
}

}  // namespace engine
