#pragma once
// What a ray found: the collider, where it struck (world), the surface normal there and how far
// along the ray (metres). The collider pointer is good until that collider is destroyed.

#include "engine/math/MathTypes.h"

namespace engine {

class Collider;

struct RaycastHit {
    Collider* collider = nullptr;
    Vector3 point{0.0f};
    Vector3 normal{0.0f};
    float distance = 0.0f;
};

// Whether queries see trigger colliders.
enum class QueryTriggers { Ignore, Collide };

}  // namespace engine
