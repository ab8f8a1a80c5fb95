/*
 * Checks the vector helpers with 3-4-5 triangles, whose lengths are exact, and with the inputs
 * that have no direction. Vector results go through VectorsNear with its default tolerance, and
 * scalar results are compared directly.
 */
#include "engine/math/Vectors.h"

#include "tests/unit/engine/math/MathExpect.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine {
namespace {

using testing::VectorsNear;

TEST(Distance, IsTheLengthBetweenPoints) {
    // The differences are 3, 4 and 0, so the length is 5.
    EXPECT_FLOAT_EQ(Distance(Vector3{1, 2, 3}, Vector3{4, 6, 3}), 5.0f);
    EXPECT_FLOAT_EQ(Distance(Vector2{-1, -1}, Vector2{2, 3}), 5.0f);
    EXPECT_FLOAT_EQ(Distance(kVectorOne, kVectorOne), 0.0f);
}

TEST(Normalized, GivesUnitLengthOrZeroForNoDirection) {
    EXPECT_TRUE(VectorsNear(Normalized(Vector3{0, 0, 7}), kVectorForward));
    // A length of 1e-7 counts as no direction. Dividing by it would return a unit vector along y
    // instead of zero.
    const Vector3 none = Normalized(Vector3{0, 1e-7f, 0});
    EXPECT_TRUE(VectorsNear(none, kVectorZero));
    EXPECT_FALSE(std::isnan(none.y));
}

TEST(VectorAngle, IsUnsignedAndExactForSmallAngles) {
    EXPECT_NEAR(Angle(kVectorForward, kVectorRight), 90.0f, 1e-5f);
    // Swapping the arguments keeps the sign positive, so the angle does not tell which side the
    // second vector is on.
    EXPECT_NEAR(Angle(kVectorRight, kVectorForward), 90.0f, 1e-5f);
    EXPECT_NEAR(Angle(kVectorForward, -kVectorForward), 180.0f, 1e-5f);
    EXPECT_NEAR(Angle(kVectorForward, Vector3{0.0f, 0.0f, 3.0f}), 0.0f, 1e-5f);
    // 0.001 degrees: acos of a dot product this close to 1 would round to 0.
    const float small = 0.001f * kDeg2Rad;
    EXPECT_NEAR(Angle(kVectorForward, Vector3{std::sin(small), 0.0f, std::cos(small)}), 0.001f, 1e-5f);
    // A zero vector has no angle to anything; the agreed answer is exactly 0.
    EXPECT_EQ(Angle(kVectorZero, kVectorForward), 0.0f);
}

TEST(ClampMagnitude, ShortensLongVectorsOnly) {
    // Length 5 is scaled by 2.5 / 5 = 0.5. The next vector has length 0.5, below the limit, and
    // must not be stretched to it.
    EXPECT_TRUE(VectorsNear(ClampMagnitude(Vector3{3, 4, 0}, 2.5f), Vector3{1.5f, 2.0f, 0.0f}));
    EXPECT_TRUE(VectorsNear(ClampMagnitude(Vector3{0.3f, 0.4f, 0}, 2.5f), Vector3{0.3f, 0.4f, 0.0f}));
    EXPECT_TRUE(VectorsNear(ClampMagnitude(Vector3{3, 4, 0}, 0.0f), kVectorZero));
}

}  // namespace
}  // namespace engine
