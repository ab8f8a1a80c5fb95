/*
 * Checks the blending and easing helpers against results worked out by hand. The one-shot blends
 * are called once per expectation, while the damping tests run a fixed-step loop that feeds each
 * returned position, and the velocity updated by reference, into the next call. Position and
 * velocity therefore form one state, and each damping test starts its own.
 */
#include "engine/math/Interpolation.h"

#include "engine/math/Colors.h"
#include "tests/unit/engine/math/MathExpect.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine {
namespace {

using testing::VectorsNear;

TEST(Lerp, ClampsTheFractionUnlessUnclamped) {
    // A quarter of the way from 10 to 20 is 10 + 10 * 0.25 = 12.5. Fractions 2 and -1 stop at the
    // ends, while the unclamped form extrapolates to 10 + 10 * 2 = 30.
    EXPECT_FLOAT_EQ(Lerp(10.0f, 20.0f, 0.25f), 12.5f);
    EXPECT_FLOAT_EQ(Lerp(10.0f, 20.0f, 2.0f), 20.0f);
    EXPECT_FLOAT_EQ(Lerp(10.0f, 20.0f, -1.0f), 10.0f);
    EXPECT_FLOAT_EQ(LerpUnclamped(10.0f, 20.0f, 2.0f), 30.0f);
    EXPECT_TRUE(VectorsNear(Lerp(kVectorZero, Vector3{2, 4, 6}, 0.5f), Vector3{1, 2, 3}));
    EXPECT_TRUE(VectorsNear(Lerp(kVectorZero, Vector3{2, 4, 6}, 3.0f), Vector3{2, 4, 6}));
    const Vector2 v = Lerp(Vector2{0, 0}, Vector2{4, 8}, 0.25f);
    EXPECT_FLOAT_EQ(v.x, 1.0f);
    EXPECT_FLOAT_EQ(v.y, 2.0f);
}

TEST(Lerp, ColoursBlendEveryChannelIncludingAlpha) {
    // Black is opaque and clear has alpha 0, so with equal colour channels alpha alone moves, to
    // 0.5.
    const Color c = Lerp(kColorBlack, kColorClear, 0.5f);
    EXPECT_EQ(c, (Color{0.0f, 0.0f, 0.0f, 0.5f}));
    const Color d = Lerp(kColorBlack, kColorWhite, 1.5f);
    EXPECT_EQ(d, kColorWhite);
}

TEST(ColorFromBytes, MapsTheByteRangeOntoZeroToOne) {
    EXPECT_EQ(ColorFromBytes(255, 0, 255), (Color{1.0f, 0.0f, 1.0f, 1.0f}));
    // Dividing by 255 gives 51 / 255 = 0.2, 102 / 255 = 0.4 and 204 / 255 = 0.8. The
    // three-argument call above expects an omitted alpha to mean opaque.
    const Color c = ColorFromBytes(51, 102, 204, 0);
    EXPECT_FLOAT_EQ(c.r, 0.2f);
    EXPECT_FLOAT_EQ(c.g, 0.4f);
    EXPECT_FLOAT_EQ(c.b, 0.8f);
    EXPECT_FLOAT_EQ(c.a, 0.0f);
}

TEST(LerpAngle, GoesTheShortWayRound) {
    // The result is not wrapped: 350 plus half of the +20 turn is 360, not 0. The reverse turn is
    // -20, so 10 - 10 gives 0.
    EXPECT_FLOAT_EQ(LerpAngle(350.0f, 10.0f, 0.5f), 360.0f);
    EXPECT_FLOAT_EQ(LerpAngle(10.0f, 350.0f, 0.5f), 0.0f);
    EXPECT_FLOAT_EQ(LerpAngle(0.0f, 90.0f, 2.0f), 90.0f);
}

TEST(MoveTowards, StepsAtMostTheDeltaAndLandsExactly) {
    EXPECT_FLOAT_EQ(MoveTowards(0.0f, 10.0f, 3.0f), 3.0f);
    EXPECT_FLOAT_EQ(MoveTowards(0.0f, -10.0f, 3.0f), -3.0f);
    // Just 1 is left and the step is 3, so the result is the target itself rather than 12.
    EXPECT_FLOAT_EQ(MoveTowards(9.0f, 10.0f, 3.0f), 10.0f);
    EXPECT_FLOAT_EQ(MoveTowards(0.0f, 10.0f, -3.0f), -3.0f);  // a negative step moves away

    EXPECT_TRUE(VectorsNear(MoveTowards(kVectorZero, Vector3{0, 0, 10}, 4.0f), Vector3{0, 0, 4}));
    EXPECT_TRUE(VectorsNear(MoveTowards(kVectorZero, Vector3{3, 4, 0}, 10.0f), Vector3{3, 4, 0}));
    // Start and target coincide, so there is no direction to normalise; the point must stay put
    // instead of becoming NaN.
    EXPECT_TRUE(VectorsNear(MoveTowards(kVectorOne, kVectorOne, 1.0f), kVectorOne));
}

TEST(SmoothDamp, SettlesOnTheTargetWithoutOvershoot) {
    float position = 0.0f;
    float velocity = 0.0f;
    float previous = position;
    for (int step = 0; step < 150; ++step) {  // 3 s at 50 steps a second
        // The velocity belongs to the caller and must survive from step to step; resetting it
        // would restart the spring from rest each time.
        position = SmoothDamp(position, 10.0f, velocity, 0.3f, 0.02f);
        EXPECT_LE(position, 10.0f);
        EXPECT_GE(position, previous);
        previous = position;
    }
    EXPECT_NEAR(position, 10.0f, 1e-3f);

    Vector3 point = kVectorZero;
    Vector3 pointVelocity = kVectorZero;
    const Vector3 target{3.0f, 0.0f, -4.0f};
    for (int step = 0; step < 150; ++step) {
        point = SmoothDamp(point, target, pointVelocity, 0.3f, 0.02f);
        EXPECT_LE(glm::dot(point - target, -target), 25.0f + 1e-3f);  // never past the target
    }
    EXPECT_TRUE(VectorsNear(point, target, 1e-3f));
}

TEST(SmoothDamp, HalfwayAfterAboutASmoothTime) {
    // A critically damped spring with omega = 2 / smoothTime covers 1 - 3 e^-2, about 59 %, in one
    // smoothTime: the parameter is a time scale, not the time to arrive.
    float position = 0.0f;
    // The 1 - 3 e^-2 figure holds for a start at rest. Fifty steps of 0.02 s make exactly one
    // smoothTime of 1 s.
    float velocity = 0.0f;
    for (int step = 0; step < 50; ++step) position = SmoothDamp(position, 1.0f, velocity, 1.0f, 0.02f);
    EXPECT_NEAR(position, 1.0f - 3.0f * std::exp(-2.0f), 0.01f);
}

TEST(SmoothDamp, ZeroStepChangesNothing) {
    float velocity = 2.0f;
    // Compared exactly: with no time elapsed, both position and velocity must come back untouched.
    // The vector form below gets a negative step and must treat it the same way.
    EXPECT_EQ(SmoothDamp(1.0f, 10.0f, velocity, 0.3f, 0.0f), 1.0f);
    EXPECT_EQ(velocity, 2.0f);
    Vector3 vectorVelocity{1.0f, 0.0f, 0.0f};
    EXPECT_TRUE(VectorsNear(SmoothDamp(kVectorZero, kVectorOne, vectorVelocity, 0.3f, -0.1f), kVectorZero));
    EXPECT_TRUE(VectorsNear(vectorVelocity, Vector3{1.0f, 0.0f, 0.0f}));
}

TEST(SmoothDamp, MaxSpeedSlowsTheApproach) {
    // Without the cap, one second is over three smooth times and would cover about 99 of the 100
    // units. The sixth argument limits that to 2.
    float position = 0.0f;
    float velocity = 0.0f;
    for (int step = 0; step < 50; ++step)
        position = SmoothDamp(position, 100.0f, velocity, 0.3f, 0.02f, 2.0f);
    // One second at up to 2 units a second.
    EXPECT_GT(position, 1.0f);
    EXPECT_LE(position, 2.0f + 1e-3f);
    EXPECT_LE(velocity, 2.0f + 1e-3f);
}

}  // namespace
}  // namespace engine
