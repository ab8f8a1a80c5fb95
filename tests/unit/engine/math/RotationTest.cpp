/*
 * Pins down the sign, order and range conventions of the rotation functions. Expected values come
 * from rotated axes where possible, because a quaternion and its negation are the same turn and
 * comparing components would tell them apart. AngleAxis is checked first against plain vectors and
 * then serves as the reference for Euler, LookRotation, Slerp and RotateTowards, so a sign error
 * there shows up in many tests at once. Three parameterised suites take their rows from tables,
 * and the remaining tests cover single properties and degenerate input.
 */
#include "engine/math/Rotation.h"

#include "engine/math/Vectors.h"
#include "tests/unit/engine/math/MathExpect.h"

#include <gtest/gtest.h>

#include <ostream>

namespace engine {
namespace {

using testing::AnglesNear;
using testing::SameRotation;
using testing::Text;
using testing::VectorsNear;

// Expected results for the turns below; each is the negation of one of the library's axis
// constants.
const Vector3 kLeft{-1.0f, 0.0f, 0.0f};
const Vector3 kDown{0.0f, -1.0f, 0.0f};
const Vector3 kBack{0.0f, 0.0f, -1.0f};

struct AxisTurnCase {
    // Doubles as the suffix of the generated test name, so it must be unique within the table and
    // made of letters, digits and underscores.
    const char* name;
    Vector3 axis;
    float angle;  // degrees
    Vector3 input;
    Vector3 expected;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// the struct. Without it a failing case would be printed as raw bytes.
void PrintTo(const AxisTurnCase& c, std::ostream* out) {
    *out << c.name;
}

class AngleAxisTurns : public ::testing::TestWithParam<AxisTurnCase> {};

// Seen from above, +z is the top of the page and +x its right: forward to right is clockwise.
TEST_P(AngleAxisTurns, FollowTheLeftHandRule) {
    const AxisTurnCase& c = GetParam();
    EXPECT_TRUE(VectorsNear(AngleAxis(c.angle, c.axis) * c.input, c.expected));
}

// The signs to remember: positive yaw turns forward to the right, positive pitch lowers the nose,
// positive roll lifts the right side. The last two rows fix the edge cases: an axis of length 5
// acts like a unit axis, and a zero axis gives no turn.
INSTANTIATE_TEST_SUITE_P(
    Signs, AngleAxisTurns,
    ::testing::Values(
        AxisTurnCase{"YawPlus90TurnsForwardToRight", kVectorUp, 90.0f, kVectorForward, kVectorRight},
        AxisTurnCase{"YawMinus90TurnsForwardToLeft", kVectorUp, -90.0f, kVectorForward, kLeft},
        AxisTurnCase{"YawPlus90TurnsRightToBack", kVectorUp, 90.0f, kVectorRight, kBack},
        AxisTurnCase{"Yaw180TurnsForwardToBack", kVectorUp, 180.0f, kVectorForward, kBack},
        AxisTurnCase{"PitchPlus90PutsTheNoseDown", kVectorRight, 90.0f, kVectorForward, kDown},
        AxisTurnCase{"RollPlus90TurnsRightToUp", kVectorForward, 90.0f, kVectorRight, kVectorUp},
        AxisTurnCase{"AxisLengthDoesNotMatter", Vector3{0.0f, 5.0f, 0.0f}, 90.0f, kVectorForward,
                     kVectorRight},
        AxisTurnCase{"ZeroAxisTurnsNothing", kVectorZero, 90.0f, kVectorForward, kVectorForward}),
    [](const ::testing::TestParamInfo<AxisTurnCase>& info) { return info.param.name; });

TEST(AngleAxis, SmallYawAboutUpMovesForwardTowardRight) {
    const Vector3 turned = AngleAxis(10.0f, kVectorUp) * kVectorForward;
    // The sine of 10 degrees is about 0.174, so the bound checks the direction of the turn as well
    // as its rough size.
    EXPECT_GT(turned.x, 0.17f);
    EXPECT_NEAR(turned.y, 0.0f, 1e-6f);
}

TEST(Euler, AppliesRollThenPitchThenYawAboutTheWorldAxes) {
    const float pitch = 30.0f, yaw = 40.0f, roll = 50.0f;
    // Quaternion products apply from right to left, so roll acts on the vector first and yaw last.
    const Quaternion composed =
        AngleAxis(yaw, kVectorUp) * AngleAxis(pitch, kVectorRight) * AngleAxis(roll, kVectorForward);
    EXPECT_TRUE(SameRotation(Euler(pitch, yaw, roll), composed));
    EXPECT_TRUE(SameRotation(Euler(Vector3{pitch, yaw, roll}), composed));
    // The angles are large enough that another order would be told apart.
    const Quaternion otherOrder =
        AngleAxis(roll, kVectorForward) * AngleAxis(pitch, kVectorRight) * AngleAxis(yaw, kVectorUp);
    // The looser tolerance makes this check stricter: some axis must differ by more than 0.01, not
    // merely by rounding error.
    EXPECT_FALSE(SameRotation(Euler(pitch, yaw, roll), otherOrder, 1e-2f));
}

TEST(Euler, PitchedAndYawedNoseStaysLevelSideways) {
    // Pitch first, then yaw: the right axis stays level, which is what a car camera expects.
    const Quaternion q = Euler(20.0f, 70.0f, 0.0f);
    // With the order swapped, yaw 70 would give the right axis a z of about -0.94, and pitch 20
    // would then lift it to a height of about 0.32.
    EXPECT_NEAR((q * kVectorRight).y, 0.0f, 1e-6f);
    EXPECT_LT((q * kVectorForward).y, 0.0f);
}

// The two triples differ wherever several angle sets describe one rotation; out holds the set
// EulerAngles is expected to choose.
struct EulerCase {
    const char* name;
    Vector3 in;   // degrees as given to Euler
    Vector3 out;  // degrees as EulerAngles reports them
};

void PrintTo(const EulerCase& c, std::ostream* out) {
    *out << c.name << " " << Text(c.in);
}

class EulerRoundTrip : public ::testing::TestWithParam<EulerCase> {};

// Goes from angles to rotation and back, then checks three separate things: the chosen angles,
// that they rebuild the same rotation, and their range.
TEST_P(EulerRoundTrip, ReportsTheExpectedAnglesForTheSameRotation) {
    const EulerCase& c = GetParam();
    const Quaternion q = Euler(c.in);
    const Vector3 angles = EulerAngles(q);
    EXPECT_TRUE(AnglesNear(angles, c.out));
    EXPECT_TRUE(SameRotation(Euler(angles), q, 1e-4f));
    for (int i = 0; i < 3; ++i) {
        // AnglesNear compares modulo 360, so it would accept -20 where 340 is expected. This loop
        // is what enforces the range from 0 up to but not including 360.
        EXPECT_GE(angles[i], 0.0f);
        EXPECT_LT(angles[i], 360.0f);
    }
}

// Wrapping adds or removes full turns: -20 becomes 340 and 450 becomes 90. At the vertical, yaw
// and roll turn about the same line, so roll is reported as 0 and yaw takes it over: 30 - 20 = 10
// looking down, 30 + 20 = 50 looking up.
INSTANTIATE_TEST_SUITE_P(
    Table, EulerRoundTrip,
    ::testing::Values(EulerCase{"Identity", {0, 0, 0}, {0, 0, 0}},
                      EulerCase{"AllThree", {10, 20, 30}, {10, 20, 30}},
                      EulerCase{"NegativePitchWraps", {-20, 0, 0}, {340, 0, 0}},
                      EulerCase{"NegativeYawWraps", {0, -90, 0}, {0, 270, 0}},
                      EulerCase{"YawPastAFullTurn", {0, 450, 0}, {0, 90, 0}},
                      EulerCase{"NegativeRollWraps", {45, 135, -60}, {45, 135, 300}},
                      EulerCase{"BackwardsFacing", {0, 180, 0}, {0, 180, 0}},
                      EulerCase{"SteepButNotVertical", {89, 10, 10}, {89, 10, 10}},
                      // Over the top: pitch 120 is pitch 60 facing the other way, upside down.
                      EulerCase{"PitchPastVertical", {120, 0, 0}, {60, 180, 180}},
                      // Straight down, a roll is a turn about the vertical: it joins the yaw with minus sign.
                      EulerCase{"StraightDownFoldsRollIntoYaw", {90, 30, 20}, {90, 10, 0}},
                      EulerCase{"StraightUpFoldsRollIntoYaw", {-90, 30, 20}, {270, 50, 0}}),
    [](const ::testing::TestParamInfo<EulerCase>& info) { return info.param.name; });

struct CompassCase {
    const char* name;
    Vector3 direction;
    // Measured from +z towards +x, so east is 90 and west is 270.
    float yaw;  // degrees
};

void PrintTo(const CompassCase& c, std::ostream* out) {
    *out << c.name;
}

class LookRotationCompass : public ::testing::TestWithParam<CompassCase> {};

// For a level direction the result must be a pure yaw. The last two checks state that twice, once
// through EulerAngles and once through AngleAxis, so a disagreement between those two also fails
// here.
TEST_P(LookRotationCompass, FacesTheDirectionUprightWithTheExpectedYaw) {
    const CompassCase& c = GetParam();
    const Quaternion q = LookRotation(c.direction);
    // The rotated forward axis has unit length, so the direction is normalised before comparing;
    // the row {3, 0, 3} needs this.
    EXPECT_TRUE(VectorsNear(q * kVectorForward, Normalized(c.direction)));
    EXPECT_TRUE(VectorsNear(q * kVectorUp, kVectorUp));
    EXPECT_TRUE(AnglesNear(EulerAngles(q), Vector3{0.0f, c.yaw, 0.0f}));
    EXPECT_TRUE(SameRotation(q, AngleAxis(c.yaw, kVectorUp)));
}

INSTANTIATE_TEST_SUITE_P(Directions, LookRotationCompass,
                         ::testing::Values(CompassCase{"North", {0, 0, 1}, 0.0f},
                                           CompassCase{"East", {1, 0, 0}, 90.0f},
                                           CompassCase{"South", {0, 0, -1}, 180.0f},
                                           CompassCase{"West", {-1, 0, 0}, 270.0f},
                                           CompassCase{"NorthEastNotUnitLength", {3, 0, 3}, 45.0f}),
                         [](const ::testing::TestParamInfo<CompassCase>& info) { return info.param.name; });

TEST(LookRotation, DownwardSlopePitchesTheNoseDown) {
    const Quaternion q = LookRotation(Vector3{0.0f, -1.0f, 1.0f});
    // Dropping 1 for each 1 forward is a 45 degree slope, and nose down is positive pitch.
    EXPECT_TRUE(AnglesNear(EulerAngles(q), Vector3{45.0f, 0.0f, 0.0f}));
}

TEST(LookRotation, TiltedUpRollsTowardIt) {
    // Up leaning to the right is a roll of -45 about forward (+90 would take right to up).
    const Vector3 tiltedUp{1.0f, 1.0f, 0.0f};
    const Quaternion q = LookRotation(kVectorForward, tiltedUp);
    EXPECT_TRUE(VectorsNear(q * kVectorForward, kVectorForward));
    // This up vector is already at right angles to forward, so it is reached exactly apart from
    // its length.
    EXPECT_TRUE(VectorsNear(q * kVectorUp, Normalized(tiltedUp)));
    EXPECT_TRUE(SameRotation(q, AngleAxis(-45.0f, kVectorForward)));
}

TEST(LookRotation, UpNotSquareToForwardIsMadeSquare) {
    // Forward wins over up. Removing the part of {1, 1, 0} that lies along {1, 0, 0} leaves {0, 1,
    // 0}, so the expected up is the world's.
    const Quaternion q = LookRotation(kVectorRight, Vector3{1.0f, 1.0f, 0.0f});
    EXPECT_TRUE(VectorsNear(q * kVectorForward, kVectorRight));
    EXPECT_TRUE(VectorsNear(q * kVectorUp, kVectorUp));
}

TEST(LookRotation, DegenerateInputsStillGiveAUsableRotation) {
    // With no direction to face, the answer is the identity rather than NaN.
    EXPECT_TRUE(SameRotation(LookRotation(kVectorZero), kQuaternionIdentity));
    // Looking straight up with the default up: the roll is undefined, the forward axis still lands.
    EXPECT_TRUE(VectorsNear(LookRotation(kVectorUp) * kVectorForward, kVectorUp));
    // A zero up vector leaves the roll open, so the forward axis is all that is checked.
    EXPECT_TRUE(VectorsNear(LookRotation(kVectorRight, kVectorZero) * kVectorForward, kVectorRight));
}

TEST(FromToRotation, TurnsOneDirectionOntoAnother) {
    EXPECT_TRUE(VectorsNear(FromToRotation(kVectorRight, kVectorUp) * kVectorRight, kVectorUp));
    // Lengths 2 and 3 must not matter; directions alone count. The two identity checks below cover
    // parallel vectors and a zero vector, neither of which defines a turning axis.
    EXPECT_TRUE(VectorsNear(FromToRotation({2, 0, 0}, {0, 0, 3}) * kVectorRight, kVectorForward));
    EXPECT_TRUE(SameRotation(FromToRotation(kVectorUp, kVectorUp * 4.0f), kQuaternionIdentity));
    EXPECT_TRUE(SameRotation(FromToRotation(kVectorZero, kVectorUp), kQuaternionIdentity));
}

// Opposite vectors have a zero cross product, so infinitely many axes would do. For level
// directions the choice is fixed to the vertical, which keeps up pointing up. Up to down cannot
// use that axis, so there the test asks just for the right end point.
TEST(FromToRotation, OppositeLevelDirectionsTurnAboutUp) {
    const Quaternion q = FromToRotation(kVectorForward, kBack);
    EXPECT_TRUE(VectorsNear(q * kVectorForward, kBack));
    EXPECT_TRUE(VectorsNear(q * kVectorUp, kVectorUp));
    EXPECT_TRUE(VectorsNear(FromToRotation(kVectorUp, kDown) * kVectorUp, kDown));
}

TEST(Slerp, HalfwayIsHalfTheTurn) {
    const Quaternion quarter = AngleAxis(90.0f, kVectorUp);
    EXPECT_TRUE(SameRotation(Slerp(kQuaternionIdentity, quarter, 0.5f), AngleAxis(45.0f, kVectorUp)));
    EXPECT_TRUE(SameRotation(Slerp(kQuaternionIdentity, quarter, 0.0f), kQuaternionIdentity));
    EXPECT_TRUE(SameRotation(Slerp(kQuaternionIdentity, quarter, 1.0f), quarter));
}

TEST(Slerp, TakesTheShorterArc) {
    // From +170 to -170 is 20 degrees through 180, not 340 through 0.
    const Quaternion q = Slerp(AngleAxis(170.0f, kVectorUp), AngleAxis(-170.0f, kVectorUp), 0.5f);
    // Averaging the raw angles 170 and -170 would give 0, which faces the opposite way.
    EXPECT_TRUE(SameRotation(q, AngleAxis(180.0f, kVectorUp)));
    // -q is the same turn as q and must not send the interpolation the long way round.
    const Quaternion negated = -AngleAxis(90.0f, kVectorUp);
    // The negated quaternion has w of about -0.71, so its dot product with the identity is
    // negative. One side must be flipped before blending.
    EXPECT_TRUE(SameRotation(Slerp(kQuaternionIdentity, negated, 0.5f), AngleAxis(45.0f, kVectorUp)));
}

TEST(Slerp, ClampsTheFractionUnlessUnclamped) {
    const Quaternion quarter = AngleAxis(90.0f, kVectorUp);
    EXPECT_TRUE(SameRotation(Slerp(kQuaternionIdentity, quarter, 2.0f), quarter));
    EXPECT_TRUE(SameRotation(Slerp(kQuaternionIdentity, quarter, -1.0f), kQuaternionIdentity));
    // Twice the quarter turn is 180 degrees; the clamped call above stops at 90.
    EXPECT_TRUE(
        SameRotation(SlerpUnclamped(kQuaternionIdentity, quarter, 2.0f), AngleAxis(180.0f, kVectorUp)));
}

// The usual slerp weights divide by the sine of the angle between the quaternions, which is nearly
// zero here.
TEST(Slerp, NearlyEqualRotationsStayUnitLength) {
    const Quaternion q = Slerp(AngleAxis(10.0f, kVectorUp), AngleAxis(10.01f, kVectorUp), 0.5f);
    EXPECT_NEAR(glm::length(q), 1.0f, 1e-6f);
    // Either end is 0.005 degrees away, which moves an axis by about 8.7e-5. That exceeds the
    // default tolerance of 1e-5, so returning an end unchanged would fail.
    EXPECT_TRUE(SameRotation(q, AngleAxis(10.005f, kVectorUp)));
}

TEST(QuaternionAngle, MeasuresTheTurnBetweenTwoRotations) {
    EXPECT_NEAR(Angle(kQuaternionIdentity, AngleAxis(90.0f, kVectorUp)), 90.0f, 1e-4f);
    EXPECT_NEAR(Angle(AngleAxis(170.0f, kVectorUp), AngleAxis(-170.0f, kVectorUp)), 20.0f, 1e-3f);
    // The w component for 0.01 degrees rounds to 1 in float, so an angle taken from its arc cosine
    // would be 0 and fail.
    EXPECT_NEAR(Angle(kQuaternionIdentity, AngleAxis(0.01f, kVectorRight)), 0.01f, 1e-4f);
    // Negation does not change the turn, so the angle is 0 and not 360.
    EXPECT_NEAR(Angle(kQuaternionIdentity, -kQuaternionIdentity), 0.0f, 1e-6f);
}

TEST(RotateTowards, StepsAtMostTheGivenDegreesAndNeverPasses) {
    const Quaternion target = AngleAxis(90.0f, kVectorUp);
    EXPECT_TRUE(SameRotation(RotateTowards(kQuaternionIdentity, target, 30.0f), AngleAxis(30.0f, kVectorUp)));
    // The 120 degree step exceeds the 90 that remain, so the result stops at the target. In the
    // next check the remaining angle is zero, leaving nothing to divide the step by.
    EXPECT_TRUE(SameRotation(RotateTowards(kQuaternionIdentity, target, 120.0f), target));
    EXPECT_TRUE(SameRotation(RotateTowards(target, target, 5.0f), target));
}

TEST(Inverse, UndoesTheTurn) {
    const Quaternion q = Euler(10.0f, 20.0f, 30.0f);
    EXPECT_TRUE(SameRotation(Inverse(q) * q, kQuaternionIdentity));
    // The brackets rotate the vector forth and then back, so this also checks that products of
    // quaternions and vectors agree with the inverse.
    EXPECT_TRUE(VectorsNear(Inverse(q) * (q * Vector3{1, 2, 3}), Vector3{1, 2, 3}));
}

}  // namespace
}  // namespace engine
