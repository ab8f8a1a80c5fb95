/*
 * Checks the scalar helpers mostly at their edges: wrap points, reversed or empty ranges, halves,
 * overflow and NaN. Wrapping is driven by a parameterised table plus a sweep just below zero,
 * where float rounding matters. The other tests are self-contained, some looping over a local
 * array of cases whose inputs are streamed into the failure message.
 */
#include "engine/math/Scalar.h"

#include <gtest/gtest.h>

#include <limits>
#include <ostream>

namespace engine {
namespace {

struct RepeatCase {
    float t;
    float length;
    float expected;
};

// This suite has no name generator, so its tests are numbered; the printed call is what identifies
// a failing row.
void PrintTo(const RepeatCase& c, std::ostream* out) {
    *out << "Repeat(" << c.t << ", " << c.length << ")";
}

class RepeatWraps : public ::testing::TestWithParam<RepeatCase> {};

// The cycle includes 0 and excludes the length. Negative input wraps upwards: -390 + 2 * 360 =
// 330, where a plain remainder would give -30.
TEST_P(RepeatWraps, IntoTheHalfOpenCycle) {
    const RepeatCase& c = GetParam();
    EXPECT_NEAR(Repeat(c.t, c.length), c.expected, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Table, RepeatWraps,
                         ::testing::Values(RepeatCase{-30.0f, 360.0f, 330.0f},
                                           RepeatCase{-360.0f, 360.0f, 0.0f},
                                           RepeatCase{-390.0f, 360.0f, 330.0f},
                                           RepeatCase{360.0f, 360.0f, 0.0f}, RepeatCase{725.0f, 360.0f, 5.0f},
                                           RepeatCase{-0.5f, 1.0f, 0.5f}, RepeatCase{0.25f, 1.0f, 0.25f},
                                           // Rounds to the length itself, which is not in the cycle.
                                           RepeatCase{-1e-8f, 360.0f, 0.0f},
                                           // No cycle at all.
                                           RepeatCase{5.0f, 0.0f, 0.0f}, RepeatCase{5.0f, -1.0f, 0.0f}));

TEST(Repeat, NeverReturnsTheLength) {
    // Floats just below 360 are about 3e-5 apart, so for t closest to zero the sum 360 + t can
    // round to 360 itself. The sweep crosses that zone in steps of 1e-5.
    for (float t = -1e-3f; t < 0.0f; t += 1e-5f) EXPECT_LT(Repeat(t, 360.0f), 360.0f) << t;
}

TEST(DeltaAngle, TakesTheShortWayRound) {
    struct Case {
        float current, target, expected;
    };
    // Columns are current, target and expected. A half turn is reported as +180 in either
    // direction, so the result range excludes -180: 0 to -180 gives 180, and so does 0 to 540.
    const Case cases[] = {{350, 10, 20}, {10, 350, -20}, {0, 180, 180}, {0, -180, 180},
                          {0, 540, 180}, {720, 30, 30},  {-90, 90, 180}};
    for (const Case& c : cases) {
        EXPECT_NEAR(DeltaAngle(c.current, c.target), c.expected, 1e-4f) << c.current << " -> " << c.target;
    }
}

TEST(Clamp, LimitsToTheRange) {
    EXPECT_EQ(Clamp(5.0f, 0.0f, 1.0f), 1.0f);
    EXPECT_EQ(Clamp(-5.0f, 0.0f, 1.0f), 0.0f);
    EXPECT_EQ(Clamp(0.5f, 0.0f, 1.0f), 0.5f);
    EXPECT_EQ(Clamp(7, 1, 4), 4);
    EXPECT_EQ(Clamp(-7, 1, 4), 1);
    EXPECT_EQ(Clamp01(1.5f), 1.0f);
    // Reversed bounds: the lower is tested first.
    EXPECT_EQ(Clamp(3.0f, 5.0f, 1.0f), 5.0f);
    // 6 is not below the lower bound 5, so the upper test applies and returns 1. Swapping the two
    // tests would change the result for 3 from 5 to 1.
    EXPECT_EQ(Clamp(6.0f, 5.0f, 1.0f), 1.0f);
}

TEST(InverseLerp, GivesTheFractionClampedAndZeroForAnEmptyRange) {
    EXPECT_FLOAT_EQ(InverseLerp(10.0f, 20.0f, 15.0f), 0.5f);
    // A descending range works without a special case: (12 - 20) / (10 - 20) = 0.8.
    EXPECT_FLOAT_EQ(InverseLerp(20.0f, 10.0f, 12.0f), 0.8f);
    EXPECT_FLOAT_EQ(InverseLerp(10.0f, 20.0f, 30.0f), 1.0f);
    EXPECT_FLOAT_EQ(InverseLerp(10.0f, 20.0f, 0.0f), 0.0f);
    // An empty range would divide zero by zero; the expected answer is 0.
    EXPECT_FLOAT_EQ(InverseLerp(10.0f, 10.0f, 10.0f), 0.0f);
}

TEST(RoundToInt, RoundsHalvesToEvenAndSaturates) {
    // Ties go to the even neighbour, so 2.5 gives 2 but 3.5 gives 4.
    EXPECT_EQ(RoundToInt(2.5f), 2);
    EXPECT_EQ(RoundToInt(3.5f), 4);
    EXPECT_EQ(RoundToInt(-2.5f), -2);
    EXPECT_EQ(RoundToInt(2.6f), 3);
    EXPECT_EQ(RoundToInt(-2.6f), -3);
    // Converting a float outside the int range is undefined in C++, so the limits have to be
    // applied before the cast. NaN fails ordered comparisons and needs its own answer, 0.
    EXPECT_EQ(RoundToInt(1e20f), std::numeric_limits<int>::max());
    EXPECT_EQ(RoundToInt(-1e20f), std::numeric_limits<int>::min());
    EXPECT_EQ(RoundToInt(std::numeric_limits<float>::quiet_NaN()), 0);
}

}  // namespace
TEST(ScalarTest, SaturatingAddStaysInsideTheIntegerRange) {
    struct Case {
        std::int32_t a, b, sum;
    };
    constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
    constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
    // The second row exceeds the maximum by 10 and the fourth falls 8 below the minimum, so both
    // stick at the limit. Adding the two extremes gives -1 and must not saturate.
    for (const Case& c : {Case{2, 3, 5}, Case{kMax - 5, 15, kMax}, Case{kMax, kMax, kMax},
                          Case{kMin + 1, -9, kMin}, Case{kMax, kMin, -1}, Case{-4, 4, 0}}) {
        EXPECT_EQ(engine::SaturatingAdd(c.a, c.b), c.sum) << c.a << " + " << c.b;
    }
}

}  // namespace engine
