/*
 * Makes a smooth curve through the given points and lets callers address it in metres. The
 * constructor cleans the points and BuildTable walks the curve once, storing curve parameter,
 * running length and position under the same index. Sample looks a distance up in that table and
 * evaluates the curve there; Closest goes the other way, from a place to a distance. With fewer
 * than two points left the table stays empty, and both return early.
 */
#include "packages/railway/RailPath.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/math/Vectors.h"

namespace railway {
namespace {

constexpr float kMergeDistance = 0.001f;  // m
constexpr float kTangentStep = 1e-3f;     // in u
constexpr int kMaximumChordsPerSegment = 4096;

// Centripetal knot spacing: the square root of the chord length.
float Knot(const engine::Vector3& a, const engine::Vector3& b) {
    // The lower bound keeps neighbouring knots apart, since Blend divides by their difference.
    return std::max(std::sqrt(engine::Distance(a, b)), 1e-4f);
}

// Gives a at ta and b at tb; outside that range it extrapolates, which Evaluate relies on for its
// outer point pairs.
engine::Vector3 Blend(const engine::Vector3& a, const engine::Vector3& b, float ta, float tb, float t) {
    return a * ((tb - t) / (tb - ta)) + b * ((t - ta) / (tb - ta));
}

}  // namespace

RailPath::RailPath(std::vector<engine::Vector3> input, bool closedPath) : closed(closedPath) {
    for (const engine::Vector3& p : input) {
        if (points.empty() || engine::Distance(points.back(), p) >= kMergeDistance) points.push_back(p);
    }
    if (closed && points.size() > 2 && engine::Distance(points.back(), points.front()) < kMergeDistance) {
        points.pop_back();
    }
    if (points.size() < 3) closed = false;
    if (IsValid()) BuildTable();
}

engine::Vector3 RailPath::Control(std::ptrdiff_t i) const {
    const auto n = std::ptrdiff_t(points.size());
    // The remainder of a negative number is negative in C++, hence the second step: with four
    // points, i = -1 gives -1, then 3, the last point.
    if (closed) return points[std::size_t(((i % n) + n) % n)];
    if (i < 0) return points[0] * 2.0f - points[1];
    if (i >= n) return points[std::size_t(n - 1)] * 2.0f - points[std::size_t(n - 2)];
    return points[std::size_t(i)];
}

engine::Vector3 RailPath::Evaluate(float u) const {
    const float count = float(SegmentCount());
    u = std::clamp(u, 0.0f, count);
    // At the very end u equals the segment count, so the last segment is taken at f = 1: with
    // three segments, u = 3 gives segment 2.
    std::ptrdiff_t segment = std::min(std::ptrdiff_t(u), std::ptrdiff_t(count) - 1);
    const float f = u - float(segment);
    const engine::Vector3 p0 = Control(segment - 1), p1 = Control(segment), p2 = Control(segment + 1),
                          p3 = Control(segment + 2);
    // Barry and Goldman's pyramid of blends over the centripetal knots.
    const float t0 = 0.0f, t1 = t0 + Knot(p0, p1), t2 = t1 + Knot(p1, p2), t3 = t2 + Knot(p2, p3);
    const float t = t1 + (t2 - t1) * f;
    const engine::Vector3 a1 = Blend(p0, p1, t0, t1, t), a2 = Blend(p1, p2, t1, t2, t),
                          a3 = Blend(p2, p3, t2, t3, t);
    const engine::Vector3 b1 = Blend(a1, a2, t0, t2, t), b2 = Blend(a2, a3, t1, t3, t);
    return Blend(b1, b2, t1, t2, t);
}

engine::Vector3 RailPath::Tangent(float u) const {
    const float count = float(SegmentCount());
    const float a = std::max(u - kTangentStep, 0.0f), b = std::min(u + kTangentStep, count);
    return engine::Normalized(Evaluate(b) - Evaluate(a));
}

void RailPath::BuildTable() {
    params.assign(1, 0.0f);
    lengths.assign(1, 0.0f);
    positions.assign(1, Evaluate(0.0f));
    for (std::size_t s = 0; s < SegmentCount(); ++s) {
        // A 10 m chord gives 40 pieces and a 1 m chord the minimum of 8; beyond 1024 m the maximum
        // holds and the pieces grow longer.
        const float chord = engine::Distance(Control(std::ptrdiff_t(s)), Control(std::ptrdiff_t(s) + 1));
        // Curves are longer than their chords: twice as many pieces keeps each one short.
        const int pieces =
            std::clamp(int(std::ceil(2.0f * chord / kChordLength)), 8, kMaximumChordsPerSegment);
        engine::Vector3 before = Evaluate(float(s));
        for (int i = 1; i <= pieces; ++i) {
            const float u = float(s) + float(i) / float(pieces);
            const engine::Vector3 at = Evaluate(u);
            params.push_back(u);
            positions.push_back(at);
            lengths.push_back(lengths.back() + engine::Distance(before, at));
            before = at;
        }
    }
}

RailSample RailPath::Sample(float distance) const {
    if (!IsValid()) return {points.empty() ? engine::kVectorZero : points.front(), engine::kVectorForward};
    const float length = Length();
    if (closed) {
        // fmod keeps the sign: on a 100 m loop, -5 stays -5 and then becomes 95.
        distance = std::fmod(distance, length);
        if (distance < 0.0f) distance += length;
    } else if (distance <= 0.0f || distance >= length) {
        const bool start = distance <= 0.0f;
        const float u = start ? 0.0f : float(SegmentCount());
        const engine::Vector3 tangent = Tangent(u);
        return {Evaluate(u) + tangent * (start ? distance : distance - length), tangent};
    }
    const auto it = std::upper_bound(lengths.begin(), lengths.end(), distance);
    // Entries i - 1 and i enclose the distance. The clamp covers a distance that rounding has
    // brought to the full length, where upper_bound returns the end.
    const std::size_t i = std::clamp<std::size_t>(std::size_t(it - lengths.begin()), 1, lengths.size() - 1);
    const float span = lengths[i] - lengths[i - 1];
    const float f = span > 0.0f ? (distance - lengths[i - 1]) / span : 0.0f;
    const float u = params[i - 1] + (params[i] - params[i - 1]) * f;
    return {Evaluate(u), Tangent(u)};
}

// Works on the straight pieces of the table, so the result is only as fine as they are. It scans
// them all, because a winding path can pass near the point more than once.
float RailPath::Closest(const engine::Vector3& point) const {
    if (!IsValid()) return 0.0f;
    float best = 0.0f;
    float bestSquared = std::numeric_limits<float>::infinity();
    for (std::size_t i = 1; i < positions.size(); ++i) {
        const engine::Vector3& before = positions[i - 1];
        const engine::Vector3 chord = positions[i] - before;
        const float chordSquared = glm::dot(chord, chord);
        const float f = chordSquared > 0.0f
                            ? std::clamp(glm::dot(point - before, chord) / chordSquared, 0.0f, 1.0f)
                            : 0.0f;
        const engine::Vector3 nearest = before + chord * f;
        const float squared = glm::dot(point - nearest, point - nearest);
        if (squared < bestSquared) {
            bestSquared = squared;
            best = lengths[i - 1] + (lengths[i] - lengths[i - 1]) * f;
        }
    }
    return best;
}

}  // namespace railway
