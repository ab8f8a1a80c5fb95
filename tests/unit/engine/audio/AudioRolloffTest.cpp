// The share of a placed sound's volume heard at a distance, for each rolloff.

#include "engine/audio/AudioRolloff.h"

#include <gtest/gtest.h>

#include <ostream>

namespace engine {
namespace {

// One row of the table: the rolloff and its distances to feed in, and the share of the volume
// expected back, from 0 to 1.
struct GainCase {
    const char* name;
    AudioRolloff rolloff;
    float nearDistance, farDistance;  // m
    float distance;                   // m
    float gain;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// GainCase. A failing row is then shown by its name instead of by its raw bytes.
void PrintTo(const GainCase& c, std::ostream* out) {
    *out << c.name;
}

class DistanceGainTest : public ::testing::TestWithParam<GainCase> {};

TEST_P(DistanceGainTest, IsTheShareHeardAtThatDistance) {
    const GainCase& c = GetParam();
    // The tolerance is absolute, as shares such as 15 / 250 = 0.06 have no exact float value.
    EXPECT_NEAR(DistanceGain(c.rolloff, c.nearDistance, c.farDistance, c.distance), c.gain, 1e-5f);
}

// The rows expect near / distance, with the distance held between near and far: 15 / 30 = 0.5 at
// 30 m, and 15 / 250 = 0.06 both at 250 m and at 1100 m.
constexpr AudioRolloff kInverse = AudioRolloff::Inverse;
// This is the inverse share times the part of the way still left to the far distance. At 132.5 m,
// midway between 15 and 250, it gives 15 / 132.5 * 0.5, about 0.057.
constexpr AudioRolloff kToSilence = AudioRolloff::InverseToSilence;

// A crossing's bell: full within 15 m, silent from 250 m on.
INSTANTIATE_TEST_SUITE_P(
    Audio, DistanceGainTest,
    ::testing::Values(GainCase{"inverse at the listener", kInverse, 15.0f, 250.0f, 0.0f, 1.0f},
                      GainCase{"inverse at the near distance", kInverse, 15.0f, 250.0f, 15.0f, 1.0f},
                      GainCase{"inverse at twice the near distance", kInverse, 15.0f, 250.0f, 30.0f, 0.5f},
                      GainCase{"inverse at the far distance", kInverse, 15.0f, 250.0f, 250.0f, 0.06f},
                      GainCase{"inverse held beyond the far distance", kInverse, 15.0f, 250.0f, 1100.0f, 0.06f},
                      GainCase{"to silence at the listener", kToSilence, 15.0f, 250.0f, 0.0f, 1.0f},
                      GainCase{"to silence at the near distance", kToSilence, 15.0f, 250.0f, 15.0f, 1.0f},
                      // 15/30 of the inverse, 220/235 of the way out left.
                      GainCase{"to silence at twice the near distance", kToSilence, 15.0f, 250.0f, 30.0f,
                               0.5f * 220.0f / 235.0f},
                      GainCase{"to silence half way out", kToSilence, 15.0f, 250.0f, 132.5f,
                               15.0f / 132.5f * 0.5f},
                      GainCase{"to silence at the far distance", kToSilence, 15.0f, 250.0f, 250.0f, 0.0f},
                      GainCase{"to silence a kilometre beyond", kToSilence, 15.0f, 250.0f, 1100.0f, 0.0f},
                      GainCase{"to silence with no room between", kToSilence, 20.0f, 20.0f, 20.5f, 0.0f},
                      GainCase{"to silence within no room", kToSilence, 20.0f, 20.0f, 19.0f, 1.0f},
                      GainCase{"a far distance nearer than the near one", kToSilence, 20.0f, 5.0f, 10.0f,
                               1.0f}));

// Steps of 0.5 add up exactly in float, so the walk lands on 15 m and 250 m themselves, where the
// curve changes. Starting from 1 also keeps the first gain from exceeding full volume.
TEST(DistanceGain, FadingToSilenceNeverRisesOnTheWayOut) {
    float last = 1.0f;
    for (float d = 0.0f; d <= 300.0f; d += 0.5f) {
        const float gain = DistanceGain(AudioRolloff::InverseToSilence, 15.0f, 250.0f, d);
        ASSERT_LE(gain, last) << d << " m";
        ASSERT_LE(gain, DistanceGain(AudioRolloff::Inverse, 15.0f, 250.0f, d)) << d << " m";
        last = gain;
    }
}

}  // namespace
}  // namespace engine
