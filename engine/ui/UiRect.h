#pragma once
// An axis-aligned rectangle of the screen layout: x, y is the bottom-left corner, y grows upward
// (the pointer's convention), width and height are never negative in a laid-out rectangle.

#include <algorithm>

#include "engine/math/MathTypes.h"

namespace engine {

struct UiRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    Vector2 Min() const { return {x, y}; }
    Vector2 Max() const { return {x + width, y + height}; }
    Vector2 Size() const { return {width, height}; }
    Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }

    // Edges included on both sides, so that two rectangles that touch share their border points
    // and a pointer exactly on the edge of a lone button still hits it.
    bool Contains(const Vector2& p) const {
        return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }

    // The overlap of two rectangles; an empty rectangle (zero size) where they do not meet.
    static UiRect Intersect(const UiRect& a, const UiRect& b) {
        const float minX = std::max(a.x, b.x);
        const float minY = std::max(a.y, b.y);
        const float maxX = std::min(a.x + a.width, b.x + b.width);
        const float maxY = std::min(a.y + a.height, b.y + b.height);
        if (maxX < minX || maxY < minY) return {minX, minY, 0.0f, 0.0f};
        return {minX, minY, maxX - minX, maxY - minY};
    }

    friend bool operator==(const UiRect&, const UiRect&) = default;
};

}  // namespace engine
