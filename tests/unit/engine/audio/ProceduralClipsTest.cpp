/*
 * Builds the generated clips and checks them as plain sample data, with no scene or mixer. One
 * suite holds all the listed generators to a name, a rate, a length and a shared peak; a second
 * takes those meant to loop and checks the seam between last and first sample.
 */
#include "engine/audio/ProceduralClips.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <vector>

namespace engine {
namespace {

struct ClipCase {
    const char* name;
    // A plain function pointer, so a test can build the same clip twice and compare the results.
    std::shared_ptr<const AudioClip> (*make)();
    double seconds;
};
void PrintTo(const ClipCase& c, std::ostream* out) {
    *out << c.name;
}

class ProceduralClips : public ::testing::TestWithParam<ClipCase> {};
class LoopingClips : public ::testing::TestWithParam<ClipCase> {};

TEST_P(ProceduralClips, AreTheSameEveryTimeAtTheirLengthAndPeak) {
    const auto clip = GetParam().make();
    EXPECT_EQ(clip->Name(), GetParam().name);
    EXPECT_EQ(clip->SampleRate(), kProceduralSampleRate);
    EXPECT_NEAR(clip->Length(), GetParam().seconds, 1e-3);
    // Compares the samples exactly, so a generator that uses noise must draw the same noise on
    // each call.
    EXPECT_EQ(clip->Samples(), GetParam().make()->Samples());
    float peak = 0.0f;
    for (const float s : clip->Samples()) peak = std::max(peak, std::fabs(s));
    EXPECT_FLOAT_EQ(peak, kProceduralPeak);
}

TEST_P(LoopingClips, WrapWithoutAClick) {
    const auto clip = GetParam().make();
    const std::vector<float>& s = clip->Samples();
    float largestStep = 0.0f;
    for (std::size_t i = 1; i < s.size(); ++i)
        largestStep = std::max(largestStep, std::fabs(s[i] - s[i - 1]));
    // A looping voice goes from the last sample straight to the first, which makes that difference
    // one more step of the wave. One larger than the steps inside the clip would be heard as a
    // click at each round.
    EXPECT_LE(std::fabs(s.front() - s.back()), largestStep) << "the wrap is no bigger than any step inside";
}

INSTANTIATE_TEST_SUITE_P(Audio, ProceduralClips,
                         ::testing::Values(ClipCase{"EngineHum", MakeEngineHumClip, 1.0},
                                           ClipCase{"Horn", MakeHornClip, 0.5},
                                           ClipCase{"Click", MakeClickClip, 0.025},
                                           ClipCase{"RewardJingle", MakeRewardJingleClip, 0.9},
                                           ClipCase{"TrainHorn", MakeTrainHornClip, 2.0},
                                           ClipCase{"BarrierBell", MakeBarrierBellClip, 1.0}));
INSTANTIATE_TEST_SUITE_P(Audio, LoopingClips,
                         ::testing::Values(ClipCase{"EngineHum", MakeEngineHumClip, 1.0},
                                           ClipCase{"BarrierBell", MakeBarrierBellClip, 1.0}));

TEST(SineClip, HasItsFrequencyAndAmplitude) {
    const auto clip = MakeSineClip("A440", 440.0f, 1.0f, 0.25f, 8000);
    EXPECT_EQ(clip->SampleCount(), 8000);
    int rising = 0;  // upward zero crossings: one per cycle
    // Requires the sample before to be below zero, so one that lands exactly on zero is counted
    // once. A crossing at the clip's edge has no such neighbour, hence the tolerance of one.
    for (int i = 1; i < clip->SampleCount(); ++i)
        rising += clip->Samples()[i - 1] < 0 && clip->Samples()[i] >= 0;
    EXPECT_NEAR(rising, 440, 1);
    // At 8000 Hz, 11 cycles take 200 samples, so the samples fall at 200 evenly spaced phases and
    // come close enough to the crest.
    EXPECT_NEAR(*std::max_element(clip->Samples().begin(), clip->Samples().end()), 0.25f, 1e-3f);
}

}  // namespace
}  // namespace engine
