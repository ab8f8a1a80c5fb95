/*
 * Widens a polyline into a flat strip of triangles, with no state kept between calls. One pass
 * measures the distance to each point, a second turns each point into a left and right edge with
 * its colour, and a third joins neighbouring edge pairs into two triangles per segment. The passes
 * share one index, so the closing point of a loop has to be added before the first of them.
 */
#include "app/desktop/LineGeometry.h"

#include <glm/geometric.hpp>

#include "app/desktop/MeshCache.h"
#include "engine/math/Vectors.h"

namespace game {
namespace {

engine::Color Blend(const engine::Color& a, const engine::Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace

std::vector<float> LineGeometry::Build(const std::vector<engine::Vector3>& input, bool loop, float startWidth,
                                       float endWidth, const engine::Color& startColor,
                                       const engine::Color& endColor, const engine::Vector3& eye) {
    std::vector<engine::Vector3> points = input;
    // The repeated first point gets t = 1, so it takes the end width and colour while the original
    // keeps the start ones.
    if (loop && points.size() > 2) points.push_back(points.front());
    std::vector<float> out;
    if (points.size() < 2) return out;

    // Points at distances 0, 1 and 4 give t = 0, 0.25 and 1; with widths 2 to 4 the middle half
    // width is 1.25.
    std::vector<float> along(points.size(), 0.0f);
    for (std::size_t i = 1; i < points.size(); ++i)
        along[i] = along[i - 1] + engine::Distance(points[i - 1], points[i]);
    const float total = along.back();

    // Each point's edge pair: across the line (the mean of its segments' directions) and the view.
    struct Edge {
        engine::Vector3 left, right;
        engine::Color color;
        float t;
    };
    std::vector<Edge> edges(points.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        const engine::Vector3 before = i > 0 ? points[i] - points[i - 1] : engine::kVectorZero;
        const engine::Vector3 after = i + 1 < points.size() ? points[i + 1] - points[i] : engine::kVectorZero;
        // Each segment is normalised before the sum so that a long one does not outweigh a short
        // one at the corner.
        engine::Vector3 direction =
            engine::Normalized(engine::Normalized(before) + engine::Normalized(after));
        // On a straight turn back the unit directions cancel; the raw sum lets the longer segment
        // decide, as (3,0,0) and (-1,0,0) give (1,0,0).
        if (direction == engine::kVectorZero) direction = engine::Normalized(after + before);
        engine::Vector3 side = engine::Normalized(glm::cross(direction, eye - points[i]));
        // The cross product vanishes when the line runs straight at the eye, and again when it is
        // also vertical, hence two fallbacks.
        if (side == engine::kVectorZero) side = engine::Normalized(glm::cross(direction, engine::kVectorUp));
        if (side == engine::kVectorZero) side = engine::kVectorRight;
        const float t = total > 0.0f ? along[i] / total : 0.0f;
        const float halfWidth = (startWidth + (endWidth - startWidth) * t) * 0.5f;
        edges[i] = {points[i] - side * halfWidth, points[i] + side * halfWidth,
                    Blend(startColor, endColor, t), t};
    }

    const engine::Vector3 normal = engine::kVectorUp;
    // The order of the twelve floats has to match MeshCache::DescribeLayout.
    auto vertex = [&](const engine::Vector3& p, const Edge& edge, float v) {
        out.insert(out.end(), {p.x, p.y, p.z, normal.x, normal.y, normal.z, edge.t, v, edge.color.r,
                               edge.color.g, edge.color.b, edge.color.a});
    };
    out.reserve((points.size() - 1) * 6 * MeshCache::kFloatsPerVertex);
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        const Edge& a = edges[i];
        const Edge& b = edges[i + 1];
        vertex(a.left, a, 0.0f);
        vertex(b.left, b, 0.0f);
        vertex(b.right, b, 1.0f);
        vertex(a.left, a, 0.0f);
        vertex(b.right, b, 1.0f);
        vertex(a.right, a, 1.0f);
    }
    return out;
}

}  // namespace game
