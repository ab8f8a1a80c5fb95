/*
 * Keeps the line's points as given and converts them to world space on request, so a line in its
 * entity's space follows the transform without being updated. The bounds are built from those same
 * world points.
 */
#include "engine/render/LineRenderer.h"

#include <algorithm>

#include "engine/core/Entity.h"
#include "engine/core/Transform.h"

namespace engine {

LineRenderer::LineRenderer() {
    // Lines cast no shadow: they are markings and map overlays.
    SetCastsShadows(false);
    SetReceivesShadows(false);
}

void LineRenderer::SetPosition(std::size_t index, const Vector3& position) {
    if (index < positions.size()) positions[index] = position;
}

Vector3 LineRenderer::GetPosition(std::size_t index) const {
    return index < positions.size() ? positions[index] : kVectorZero;
}

std::vector<Vector3> LineRenderer::WorldPositions() const {
    if (useWorldSpace) return positions;
    std::vector<Vector3> world;
    world.reserve(positions.size());
    const Transform& transform = GetTransform();
    for (const Vector3& p : positions) world.push_back(transform.TransformPoint(p));
    return world;
}

Bounds LineRenderer::WorldBounds() const {
    const std::vector<Vector3> world = WorldPositions();
    if (world.empty()) {
        const Vector3 p = GetTransform().Position();
        // A line without points still has a place: an empty box at its entity.
        return {p, p};
    }
    // Starting from the first point keeps the world origin out of the box.
    Bounds bounds{world.front(), world.front()};
    for (const Vector3& p : world) bounds.Encapsulate(p);
    // The line turns to face the camera, so its width may lie along any axis; widths 1 and 3 grow
    // every side by 1.5.
    const float grow = 0.5f * std::max(startWidth, endWidth);
    bounds.min -= Vector3{grow};
    bounds.max += Vector3{grow};
    return bounds;
}

}  // namespace engine
