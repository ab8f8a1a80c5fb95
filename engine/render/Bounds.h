#pragma once
// An axis-aligned box in world or mesh space, kept as its two corners.

#include <algorithm>

#include "engine/math/MathTypes.h"

namespace engine {

struct Bounds {
    Vector3 min{0.0f};
    Vector3 max{0.0f};

    static Bounds FromCenterAndSize(const Vector3& center, const Vector3& size) {
        return {center - size * 0.5f, center + size * 0.5f};
    }

    Vector3 Center() const { return (min + max) * 0.5f; }
    Vector3 Size() const { return max - min; }
    Vector3 Extents() const { return (max - min) * 0.5f; }
    bool Contains(const Vector3& p) const {
        return p.x >= min.x && p.y >= min.y && p.z >= min.z && p.x <= max.x && p.y <= max.y && p.z <= max.z;
    }
    // Grows to take in the point.
    void Encapsulate(const Vector3& p) {
        min = glm::min(min, p);
        max = glm::max(max, p);
    }
    void Encapsulate(const Bounds& other) {
        Encapsulate(other.min);
        Encapsulate(other.max);
    }
    friend bool operator==(const Bounds&, const Bounds&) = default;
};

}  // namespace engine
