#pragma once
// Scalar helpers: clamping, wrapping, angles in degrees, rounding.

#include <cmath>
#include <cstdint>
#include <limits>

namespace engine {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;

// value limited to [min, max]. The lower bound is tested first, so with min above max every value
// below min gives min and the rest give max.
inline constexpr float Clamp(float value, float min, float max) {
    if (value < min) return min;
    if (value > max) return max;
    return value;
}

inline constexpr int Clamp(int value, int min, int max) {
    if (value < min) return min;
    if (value > max) return max;
    return value;
}

inline constexpr float Clamp01(float value) {
    return Clamp(value, 0.0f, 1.0f);
}

// t wrapped into [0, length): Repeat(-30, 360) is 330. The interval is half-open even where float
// rounding would land on length itself (Repeat(-1e-8, 360) is 0, not 360), so the result can index a
// cycle. A length of 0 or less has no cycle and gives 0.
inline float Repeat(float t, float length) {
    if (!(length > 0.0f)) return 0.0f;
    const float wrapped = t - std::floor(t / length) * length;
    if (wrapped >= length || wrapped < 0.0f) return 0.0f;
    return wrapped;
}

// Where value lies between a and b as a fraction 0..1 (clamped); 0 when a equals b.
inline float InverseLerp(float a, float b, float value) {
    if (a == b) return 0.0f;
    return Clamp01((value - a) / (b - a));
}

// The shortest signed turn from current to target, in degrees, in (-180, 180].
inline float DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}

// Rounds to the nearest integer, halves to the even neighbour (2.5 gives 2, 3.5 gives 4) as a common
// engine does. Values beyond the int range saturate at its ends; NaN gives 0.
inline int RoundToInt(float value) {
    if (std::isnan(value)) return 0;
    const double rounded = std::nearbyint(static_cast<double>(value));
    if (rounded >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (rounded <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(rounded);
}

// a + b held inside the 32-bit range instead of wrapping round: a balance or stored value past the
// largest amount stays at it (and below the smallest at that).
inline constexpr std::int32_t SaturatingAdd(std::int32_t a, std::int32_t b) {
    const std::int64_t sum = std::int64_t(a) + std::int64_t(b);
    if (sum > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
    if (sum < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
    return std::int32_t(sum);
}

}  // namespace engine
