#pragma once
// What a body covers on the ground, as a traffic car judges it: the body's bounds seen from above,
// grown on every side by half the traffic car's width, so that the line its centre drives along meets
// the footprint where its side would meet the body.

#include <optional>

#include "engine/math/MathTypes.h"

namespace traffic {

struct GroundFootprint {
    engine::Vector2 low;   // (x, z), m
    engine::Vector2 high;  // (x, z), m

    bool Contains(const engine::Vector2& p) const;
    engine::Vector2 Centre() const { return (low + high) * 0.5f; }
    // The share (0..1) of the segment from a to b at which it first enters the footprint; none when
    // it misses it. A segment that starts inside enters at 0.
    std::optional<float> Entry(const engine::Vector2& a, const engine::Vector2& b) const;
    // How far the footprint reaches along an axis (a unit vector) from a point: {least, most} of its
    // corners' distances, m.
    engine::Vector2 Extent(const engine::Vector2& from, const engine::Vector2& axis) const;
};

// The unit vector to the right of a direction on the ground (x right, z forward, seen from above).
inline engine::Vector2 RightOf(const engine::Vector2& direction) {
    return {direction.y, -direction.x};
}

}  // namespace traffic
