#pragma once
// The triangles of a line renderer as seen from a camera: a ribbon through its world points, turned
// to face the eye, its width and colour blended from start to end by the distance along the line.

#include <vector>

#include "engine/render/LineRenderer.h"

namespace game {

class LineGeometry {
public:
    // Vertices in MeshCache's interleaved layout, three per triangle (no indices); empty for fewer
    // than two points.
    static std::vector<float> Build(const std::vector<engine::Vector3>& points, bool loop, float startWidth,
                                    float endWidth, const engine::Color& startColor,
                                    const engine::Color& endColor, const engine::Vector3& eye);
};

}  // namespace game
