/*
 * Takes six inward-facing planes from a view-projection matrix and tests boxes and points against
 * them. A negative signed distance to one plane is enough to reject; touching a plane counts as
 * inside.
 */
#include "app/desktop/Frustum.h"

#include <glm/geometric.hpp>

namespace game {

Frustum::Frustum(const glm::mat4& m) {
    // Rows of the matrix (glm is column-major: m[column][row]).
    auto row = [&m](int r) { return engine::Vector4(m[0][r], m[1][r], m[2][r], m[3][r]); };
    const engine::Vector4 x = row(0), y = row(1), z = row(2), w = row(3);
    // A point is in view when its clip coordinates satisfy -w <= x <= w, and likewise for y and z.
    // Each half becomes a plane: w + x >= 0 is the left one, w - x >= 0 the right.
    planes = {w + x, w - x, w + y, w - y, w + z, w - z};
    for (engine::Vector4& plane : planes) {
        const float length = glm::length(engine::Vector3(plane));
        // Scaling by the normal's length makes the plane tests true distances without changing
        // their sign; a zero normal is left alone to avoid dividing by zero.
        if (length > 0.0f) plane /= length;
    }
}

bool Frustum::Intersects(const engine::Bounds& box) const {
    for (const engine::Vector4& plane : planes) {
        // The corner furthest along the plane's inward normal.
        const engine::Vector3 corner{plane.x >= 0.0f ? box.max.x : box.min.x,
                                     plane.y >= 0.0f ? box.max.y : box.min.y,
                                     plane.z >= 0.0f ? box.max.z : box.min.z};
        // If even this corner lies behind the plane, the whole box does.
        if (glm::dot(engine::Vector3(plane), corner) + plane.w < 0.0f) return false;
    }
    return true;
}

bool Frustum::Contains(const engine::Vector3& point) const {
    for (const engine::Vector4& plane : planes) {
        if (glm::dot(engine::Vector3(plane), point) + plane.w < 0.0f) return false;
    }
    return true;
}

}  // namespace game
