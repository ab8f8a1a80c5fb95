#pragma once
// The centre line of a track: a centripetal Catmull-Rom spline through its points (it never loops
// or overshoots between unevenly spaced points), read by arc length, so that equal steps of
// distance are equal steps along the rails. The length is measured on a table of short chords.

#include <cstddef>
#include <vector>

#include "engine/math/MathTypes.h"

namespace railway {

struct RailSample {
    engine::Vector3 position{0.0f};
    engine::Vector3 tangent{0.0f, 0.0f, 1.0f};  // unit, in the direction of increasing distance
};

class RailPath {
public:
    // Chords of the length table are at most this long (m).
    static constexpr float kChordLength = 0.5f;

    RailPath() = default;
    // Points closer than a millimetre to the one before merge. A closed path runs from the last
    // point back to the first.
    explicit RailPath(std::vector<engine::Vector3> points, bool closed = false);

    bool IsValid() const { return points.size() >= 2; }
    bool IsClosed() const { return closed; }
    float Length() const { return lengths.empty() ? 0.0f : lengths.back(); }  // m
    const std::vector<engine::Vector3>& Points() const { return points; }

    // The place at distance metres from the start. A closed path wraps around; an open one goes on
    // straight along its end tangents before its start and past its end. An invalid path gives
    // its only point (or the origin) facing forward.
    RailSample Sample(float distance) const;
    // The distance along the path of its point nearest to point.
    float Closest(const engine::Vector3& point) const;

private:
    std::size_t SegmentCount() const { return closed ? points.size() : points.size() - 1; }
    // Control point i of the spline, with a mirrored point before the start and after the end of an
    // open path.
    engine::Vector3 Control(std::ptrdiff_t i) const;
    // u runs from 0 to SegmentCount(): segment floor(u), at fraction u - floor(u).
    engine::Vector3 Evaluate(float u) const;
    engine::Vector3 Tangent(float u) const;
    void BuildTable();

    std::vector<engine::Vector3> points;
    bool closed = false;
    std::vector<float> params;   // u of each table entry
    std::vector<float> lengths;  // distance from the start to each table entry
    std::vector<engine::Vector3> positions;
};

}  // namespace railway
