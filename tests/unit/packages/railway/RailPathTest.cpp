/*
 * Checks a rail path's geometry through its public calls: measuring length, turning a distance
 * into a position and tangent, and turning a place back into a distance. Expected values come from
 * shapes with known answers, straight lines and a circle, so no reference data is needed. Each
 * test builds its own paths and shares no state with the others.
 */
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/math/Scalar.h"
#include "packages/railway/RailPath.h"

namespace {

using engine::Vector3;
using railway::RailPath;

// Runs from +z toward +x and does not repeat the first point, so callers pass `true` to close the
// loop. With 24 points, index 6 lies at 90 degrees, (radius, 0, 0), which the quarter-circle check
// below relies on.
std::vector<Vector3> Circle(float radius, int points) {
    std::vector<Vector3> out;
    for (int i = 0; i < points; ++i) {
        const float a = 2.0f * engine::kPi * float(i) / float(points);
        out.push_back({radius * std::sin(a), 0.0f, radius * std::cos(a)});
    }
    return out;
}

struct LengthCase {
    std::string name;
    RailPath path;
    float expected;   // m
    float tolerance;  // m
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// LengthCase.
void PrintTo(const LengthCase& c, std::ostream* os) {
    *os << c.name;
}

class RailPathLength : public ::testing::TestWithParam<LengthCase> {};

TEST_P(RailPathLength, MeasuresTheCurve) {
    EXPECT_NEAR(GetParam().path.Length(), GetParam().expected, GetParam().tolerance);
}

INSTANTIATE_TEST_SUITE_P(
    Curves, RailPathLength,
    ::testing::Values(
        // Unevenly spaced points on a line: the spline stays on the line, no overshoot.
        LengthCase{"UnevenStraight", RailPath({{0, 0, 0}, {0, 0, 1}, {0, 0, 5}, {0, 0, 6}, {0, 0, 100}}),
                   100.0f, 1e-3f},
        LengthCase{"TwoPoints", RailPath({{0, 0, 0}, {30, 0, 40}}), 50.0f, 1e-3f},
        // 24 points round a circle of 50 m: within 0.1 % of its circumference.
        LengthCase{"Circle", RailPath(Circle(50.0f, 24), true), 2.0f * engine::kPi * 50.0f, 0.3f},
        LengthCase{"SlopedStraight", RailPath({{0, 0, 0}, {0, 3, 4}, {0, 6, 8}}), 10.0f, 1e-3f}),
    [](const auto& info) { return info.param.name; });

TEST(RailPath, EqualStepsOfDistanceAreEqualStepsAlongTheRails) {
    const RailPath straight({{0, 0, 0}, {0, 0, 1}, {0, 0, 5}, {0, 0, 6}, {0, 0, 100}});
    // 2.5 is exact in binary, so the sum reaches exactly 100 and the end point is sampled too.
    for (float s = 0.0f; s <= 100.0f; s += 2.5f) {
        const railway::RailSample at = straight.Sample(s);
        EXPECT_NEAR(at.position.z, s, 2e-3f) << s;
        EXPECT_NEAR(at.tangent.z, 1.0f, 1e-4f) << s;
    }
    const RailPath circle(Circle(50.0f, 24), true);
    // The length is about 314.16 m, so the last pair is 308 and 309 and none straddles the seam.
    for (float s = 0.0f; s < circle.Length(); s += 7.0f) {
        const Vector3 a = circle.Sample(s).position;
        const Vector3 b = circle.Sample(s + 1.0f).position;
        EXPECT_NEAR(glm::length(a), 50.0f, 0.02f) << s;  // on the circle
        // The chord of a 1 m arc at this radius is only about 0.00002 m shorter than the arc, far
        // within the tolerance.
        EXPECT_NEAR(glm::length(b - a), 1.0f, 1e-3f) << s;
        // The tangent is square to the radius (within 0.2 degrees: a cubic is no circle).
        EXPECT_NEAR(glm::dot(circle.Sample(s).tangent, a / 50.0f), 0.0f, 3e-3f) << s;
    }
}

TEST(RailPath, AClosedPathWrapsAndAnOpenOneRunsOnStraightPastItsEnds) {
    const RailPath circle(Circle(50.0f, 24), true);
    const float length = circle.Length();
    EXPECT_NEAR(glm::length(circle.Sample(length + 3.0f).position - circle.Sample(3.0f).position), 0.0f,
                1e-3f);
    EXPECT_NEAR(glm::length(circle.Sample(-3.0f).position - circle.Sample(length - 3.0f).position), 0.0f,
                1e-3f);

    // The bend keeps the end directions from being assumed: both expectations use the path's own
    // end tangents.
    const RailPath open({{0, 0, 0}, {0, 0, 50}, {50, 0, 100}});
    const railway::RailSample before = open.Sample(-10.0f);
    EXPECT_NEAR(glm::length(before.position - (Vector3(0, 0, 0) - open.Sample(0.0f).tangent * 10.0f)), 0.0f,
                1e-3f);
    const railway::RailSample end = open.Sample(open.Length());
    const railway::RailSample after = open.Sample(open.Length() + 10.0f);
    EXPECT_NEAR(glm::length(after.position - (end.position + end.tangent * 10.0f)), 0.0f, 1e-3f);
}

TEST(RailPath, FindsTheDistanceOfThePointNearestToAPlace) {
    const RailPath circle(Circle(50.0f, 24), true);
    // A quarter of the way round (at +x), seen from outside the circle.
    EXPECT_NEAR(circle.Closest({80.0f, 0.0f, 0.0f}), circle.Length() * 0.25f, 0.05f);
    const RailPath straight({{0, 0, 0}, {0, 0, 100}});
    EXPECT_NEAR(straight.Closest({7.0f, 2.0f, 42.0f}), 42.0f, 1e-3f);
    // Unlike Sample, Closest stays within an open path: a place behind the start gives 0, not -20.
    EXPECT_NEAR(straight.Closest({0.0f, 0.0f, -20.0f}), 0.0f, 1e-6f);
}

TEST(RailPath, TooFewDistinctPointsMakeNoPath) {
    // The points differ by 0.1 mm, which counts as the same place.
    const RailPath one({{1, 2, 3}, {1, 2, 3.0001f}});
    EXPECT_FALSE(one.IsValid());
    EXPECT_EQ(one.Length(), 0.0f);
    EXPECT_EQ(one.Sample(10.0f).position, Vector3(1, 2, 3));
    // Two points cannot close a loop.
    EXPECT_FALSE(RailPath({{0, 0, 0}, {0, 0, 10}}, true).IsClosed());
}

}  // namespace
