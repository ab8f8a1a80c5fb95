/*
 * Answers questions about an axis-aligned rectangle on the ground, edges included: whether it
 * holds a point, where a segment first meets it, and how far it reaches along a direction.
 */
#include "packages/traffic/GroundFootprint.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

namespace traffic {

bool GroundFootprint::Contains(const engine::Vector2& p) const {
    return p.x >= low.x && p.x <= high.x && p.y >= low.y && p.y <= high.y;
}

std::optional<float> GroundFootprint::Entry(const engine::Vector2& a, const engine::Vector2& b) const {
    const engine::Vector2 d = b - a;
    // Slabs, one axis at a time.
    float enter = 0.0f, leave = 1.0f;
    for (int axis = 0; axis < 2; ++axis) {
        const float o = a[axis], v = d[axis], lo = low[axis], hi = high[axis];
        // Nearly parallel to this slab's edges: instead of dividing by a tiny v, the start alone
        // decides between a miss and no limit from this axis.
        if (std::fabs(v) < 1e-6f) {
            if (o < lo || o > hi) return std::nullopt;
            continue;
        }
        float t0 = (lo - o) / v, t1 = (hi - o) / v;
        if (t0 > t1) std::swap(t0, t1);
        // For a slab from 2 to 4 and a segment running from 0 to 10, t0 is 0.2 and t1 is 0.4. A
        // segment that begins inside keeps enter at 0.
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        if (enter > leave) return std::nullopt;
    }
    return enter;
}

engine::Vector2 GroundFootprint::Extent(const engine::Vector2& from, const engine::Vector2& axis) const {
    float least = INFINITY, most = -INFINITY;
    for (const engine::Vector2 corner :
         {low, high, engine::Vector2(low.x, high.y), engine::Vector2(high.x, low.y)}) {
        // Scaled by the length of axis, so this is a true distance only for a unit axis.
        const float along = glm::dot(corner - from, axis);
        least = std::min(least, along);
        most = std::max(most, along);
    }
    return {least, most};
}

}  // namespace traffic
