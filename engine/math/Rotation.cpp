#include "engine/math/Rotation.h"

#include "engine/math/Scalar.h"
#include "engine/math/Vectors.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Below this cosine of the pitch the forward axis stands straight up or down (within about 0.0001
// degrees) and yaw and roll can no longer be told apart.
constexpr double kGimbalCosine = 1e-6;

// Dot products of unit quaternions this close to 1 are turns too small for sin() to divide by.
constexpr float kNearlyEqualDot = 0.9995f;

Quaternion Normalize(const Quaternion& q) {
    return glm::normalize(q);
}

}  // namespace

Quaternion AngleAxis(float angle, const Vector3& axis) {
    const Vector3 unitAxis = Normalized(axis);
    if (unitAxis == kVectorZero) return kQuaternionIdentity;
    // glm turns by the usual right-hand formula; read in our left-handed frame the same numbers are a
    // left-hand turn, which is the convention we want, so no sign change is needed here.
    return glm::angleAxis(angle * kDeg2Rad, unitAxis);
}

Quaternion Euler(float x, float y, float z) {
    return AngleAxis(y, kVectorUp) * AngleAxis(x, kVectorRight) * AngleAxis(z, kVectorForward);
}

Quaternion Euler(const Vector3& angles) {
    return Euler(angles.x, angles.y, angles.z);
}

Vector3 EulerAngles(const Quaternion& q) {
    // Work in double: the yaw and roll come from small differences near a steep pitch.
    const glm::dquat dq = glm::normalize(glm::dquat(q.w, q.x, q.y, q.z));
    const glm::dvec3 forward = dq * glm::dvec3(0.0, 0.0, 1.0);
    const glm::dvec3 right = dq * glm::dvec3(1.0, 0.0, 0.0);
    const glm::dvec3 up = dq * glm::dvec3(0.0, 1.0, 0.0);

    // For qy * qx * qz the forward axis ends at (sin y cos x, -sin x, cos y cos x), and the roll shows
    // in the heights of the right and up axes: (cos x sin z, cos x cos z).
    const double horizontal = std::hypot(forward.x, forward.z);
    const double pitch = std::atan2(-forward.y, horizontal);
    double yaw = 0.0;
    double roll = 0.0;
    if (horizontal > kGimbalCosine) {
        yaw = std::atan2(forward.x, forward.z);
        roll = std::atan2(right.y, up.y);
    } else {
        // With roll 0 the right axis ends at (cos y, 0, -sin y) whatever the pitch.
        yaw = std::atan2(-right.z, right.x);
    }
    const auto degrees = [](double radians) {
        return Repeat(static_cast<float>(radians * 180.0 / 3.14159265358979323846), 360.0f);
    };
    return {degrees(pitch), degrees(yaw), degrees(roll)};
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
    const Vector3 f = Normalized(forward);
    if (f == kVectorZero) return kQuaternionIdentity;
    // In a left-handed frame with the usual cross product, up x forward points right.
    const Vector3 r = Normalized(glm::cross(up, f));
    if (r == kVectorZero) return FromToRotation(kVectorForward, f);
    const Vector3 u = glm::cross(f, r);
    return Normalize(glm::quat_cast(glm::mat3(r, u, f)));
}

Quaternion FromToRotation(const Vector3& from, const Vector3& to) {
    const Vector3 a = Normalized(from);
    const Vector3 b = Normalized(to);
    if (a == kVectorZero || b == kVectorZero) return kQuaternionIdentity;
    const Vector3 axis = glm::cross(a, b);
    const float sine = glm::length(axis);
    const float cosine = glm::dot(a, b);
    if (sine > kMinDirectionLength) return glm::angleAxis(std::atan2(sine, cosine), axis / sine);
    if (cosine > 0.0f) return kQuaternionIdentity;
    // Opposite: any axis at right angles serves. Up (made square to from) keeps a level direction
    // level; a vertical one turns about right instead.
    Vector3 turnAxis = Normalized(kVectorUp - a * glm::dot(a, kVectorUp));
    if (turnAxis == kVectorZero) turnAxis = Normalized(kVectorRight - a * glm::dot(a, kVectorRight));
    return glm::angleAxis(kPi, turnAxis);
}

Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return SlerpUnclamped(a, b, Clamp01(t));
}

Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    // q and -q are the same turn; taking the one on a's side of the sphere gives the shorter arc.
    Quaternion end = b;
    float cosine = glm::dot(a, b);
    if (cosine < 0.0f) {
        end = -b;
        cosine = -cosine;
    }
    if (cosine > kNearlyEqualDot) return Normalize(a + (end - a) * t);
    const float theta = std::acos(cosine);
    const float sine = std::sin(theta);
    return Normalize(a * (std::sin((1.0f - t) * theta) / sine) + end * (std::sin(t * theta) / sine));
}

float Angle(const Quaternion& a, const Quaternion& b) {
    // atan2 keeps small angles exact where acos of the dot product would round them to 0.
    const Quaternion delta = glm::conjugate(a) * b;
    const float vectorLength = glm::length(Vector3(delta.x, delta.y, delta.z));
    return 2.0f * std::atan2(vectorLength, std::fabs(delta.w)) * kRad2Deg;
}

Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta) {
    const float angle = Angle(from, to);
    if (angle == 0.0f) return to;
    return SlerpUnclamped(from, to, std::min(1.0f, maxDegreesDelta / angle));
}

Quaternion Inverse(const Quaternion& q) {
    return glm::inverse(q);
}

}  // namespace engine
