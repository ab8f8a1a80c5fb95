#pragma once
// Comparisons for the maths tests: vectors within a tolerance, rotations by what they do to the
// three axes (so that q and -q, the same turn, compare equal), angles modulo 360.

#include "engine/math/MathTypes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <sstream>
#include <string>

namespace engine::testing {

inline std::string Text(const Vector3& v) {
    std::ostringstream out;
    out << "(" << v.x << ", " << v.y << ", " << v.z << ")";
    return out.str();
}

inline ::testing::AssertionResult VectorsNear(const Vector3& actual, const Vector3& expected,
                                              float tolerance = 1e-5f) {
    const Vector3 d = actual - expected;
    if (std::fabs(d.x) <= tolerance && std::fabs(d.y) <= tolerance && std::fabs(d.z) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << Text(actual) << " is not " << Text(expected);
}

inline ::testing::AssertionResult SameRotation(const Quaternion& actual, const Quaternion& expected,
                                               float tolerance = 1e-5f) {
    for (const Vector3& axis : {kVectorRight, kVectorUp, kVectorForward}) {
        const Vector3 got = actual * axis;
        const Vector3 want = expected * axis;
        if (!VectorsNear(got, want, tolerance)) {
            return ::testing::AssertionFailure()
                   << "axis " << Text(axis) << " goes to " << Text(got) << ", expected " << Text(want);
        }
    }
    return ::testing::AssertionSuccess();
}

// Angles in degrees equal modulo 360 (359.99999 and 0 are the same heading).
inline ::testing::AssertionResult AnglesNear(const Vector3& actual, const Vector3& expected,
                                             float tolerance = 1e-3f) {
    for (int i = 0; i < 3; ++i) {
        const float d = std::remainder(actual[i] - expected[i], 360.0f);
        if (std::fabs(d) > tolerance) {
            return ::testing::AssertionFailure()
                   << "angles " << Text(actual) << " are not " << Text(expected);
        }
    }
    return ::testing::AssertionSuccess();
}

}  // namespace engine::testing
