/*
 * Builds lanes by shifting a centre line sideways: LeftHandLanes works out one offset per lane,
 * and OffsetToLeft moves each point along the combined left normals of its adjoining edges.
 */
#include "packages/traffic/RoadLanes.h"

#include <algorithm>

#include "engine/math/Vectors.h"

namespace traffic {
namespace {

// Left of a level direction in our frame (x right, z forward): forward (0, 0, 1) has left (-1, 0, 0).
engine::Vector3 LeftOf(const engine::Vector3& direction) {
    const engine::Vector3 level = engine::Normalized({direction.x, 0.0f, direction.z});
    return {-level.z, 0.0f, level.x};
}

}  // namespace

Polyline OffsetToLeft(const Polyline& line, float offset) {
    Polyline out;
    out.reserve(line.size());
    const std::size_t n = line.size();
    for (std::size_t i = 0; i < n; ++i) {
        const engine::Vector3 in = i > 0 ? line[i] - line[i - 1] : engine::kVectorZero;
        const engine::Vector3 on = i + 1 < n ? line[i + 1] - line[i] : engine::kVectorZero;
        const engine::Vector3 leftIn = LeftOf(in);
        const engine::Vector3 leftOn = LeftOf(on);
        engine::Vector3 side = engine::Normalized(leftIn + leftOn);
        // Opposite normals cancel on an exact turn back, so the outgoing edge's side is taken
        // there.
        if (side == engine::kVectorZero) side = leftOn != engine::kVectorZero ? leftOn : leftIn;
        // The mitre: the offset along the bisector that keeps both edges at the offset distance.
        const engine::Vector3 reference = leftOn != engine::kVectorZero ? leftOn : leftIn;
        const float cosine = glm::dot(side, reference);
        // At a right-angle corner cosine is about 0.707 and scale 1.414; turns beyond 120 degrees
        // fall under 0.5 and get 2.
        const float scale = cosine > 0.5f ? 1.0f / cosine : 2.0f;
        out.push_back(line[i] + side * (offset * scale));
    }
    return out;
}

std::vector<Polyline> LeftHandLanes(const Polyline& centreLine, float roadWidth, int lanesPerDirection,
                                    bool oneWay) {
    std::vector<Polyline> lanes;
    // The width test is written as a negation so that NaN is refused too.
    if (centreLine.size() < 2 || lanesPerDirection < 1 || !(roadWidth > 0.0f)) return lanes;
    if (oneWay) {
        const float laneWidth = roadWidth / float(lanesPerDirection);
        for (int i = 0; i < lanesPerDirection; ++i) {
            lanes.push_back(OffsetToLeft(centreLine, roadWidth * 0.5f - (float(i) + 0.5f) * laneWidth));
        }
        return lanes;
    }
    // With a 12 m road and two lanes each way, laneWidth is 3 and the offsets are 4.5 and 1.5.
    const float laneWidth = roadWidth / float(2 * lanesPerDirection);
    // Left of the reversed line is the other half of the road, so the same positive offsets serve
    // both directions.
    Polyline reversed(centreLine.rbegin(), centreLine.rend());
    for (const Polyline* line : {&centreLine, static_cast<const Polyline*>(&reversed)}) {
        for (int i = 0; i < lanesPerDirection; ++i) {
            lanes.push_back(OffsetToLeft(*line, roadWidth * 0.5f - (float(i) + 0.5f) * laneWidth));
        }
    }
    return lanes;
}

}  // namespace traffic
