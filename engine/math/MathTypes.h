#pragma once
// The value types of the engine's maths. x is right, y up, z forward; angles at the API are in degrees.
// glm's quaternion algebra is used as is: rotating (0, 0, 1) by +90 degrees about y gives (1, 0, 0),
// which is a clockwise turn seen from above in our left-handed frame.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;  // glm stores w, x, y, z; construct with Quaternion(w, x, y, z)

// Four floats, 0..1 each (values above 1 are allowed for emissive colours).
struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;
    friend bool operator==(const Color&, const Color&) = default;
};

inline constexpr Vector3 kVectorZero{0.0f, 0.0f, 0.0f};
inline constexpr Vector3 kVectorOne{1.0f, 1.0f, 1.0f};
inline constexpr Vector3 kVectorUp{0.0f, 1.0f, 0.0f};
inline constexpr Vector3 kVectorRight{1.0f, 0.0f, 0.0f};
inline constexpr Vector3 kVectorForward{0.0f, 0.0f, 1.0f};
inline const Quaternion kQuaternionIdentity{1.0f, 0.0f, 0.0f, 0.0f};

}  // namespace engine
