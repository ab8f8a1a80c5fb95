#include "engine/math/Interpolation.h"

#include <algorithm>

namespace engine {

namespace {

constexpr float kMinSmoothTime = 0.0001f;  // s

// One step of the critically damped spring, shared by the scalar and vector forms. change is
// current minus the (speed-limited) target; exp(-omega * deltaTime) is taken by its Pade-style
// approximation, which stays stable for any step length.
template <typename T>
T SpringStep(const T& current, const T& change, T& velocity, float smoothTime, float deltaTime) {
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float damp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const T limitedTarget = current - change;
    const T temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * damp;
    return limitedTarget + (change + temp) * damp;
}

}  // namespace

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed) {
    // A paused game (a step of 0) must not move the camera; a negative step would run the spring
    // backwards.
    if (!(deltaTime > 0.0f)) return current;
    smoothTime = std::max(kMinSmoothTime, smoothTime);
    const float maxChange = maxSpeed * smoothTime;
    const float change = Clamp(current - target, -maxChange, maxChange);
    const float output = SpringStep(current, change, velocity, smoothTime, deltaTime);

    // Never pass the target: land on it and stop.
    if ((target - current > 0.0f) == (output > target)) {
        velocity = 0.0f;
        return target;
    }
    return output;
}

Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity, float smoothTime,
                   float deltaTime, float maxSpeed) {
    if (!(deltaTime > 0.0f)) return current;
    smoothTime = std::max(kMinSmoothTime, smoothTime);
    const Vector3 change = ClampMagnitude(current - target, maxSpeed * smoothTime);
    const Vector3 output = SpringStep(current, change, velocity, smoothTime, deltaTime);

    if (glm::dot(target - current, output - target) > 0.0f) {
        velocity = kVectorZero;
        return target;
    }
    return output;
}

}  // namespace engine
