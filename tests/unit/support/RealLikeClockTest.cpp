// The real-like clock gives what a window gives: frames of 4 to 60 ms, some with no physics step and
// some with several, a long frame after each scene switch, and the same frames again for a seed.

#include "tests/support/RealLikeClock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace {

using safar::testing::RealLikeClock;

std::vector<double> Frames(std::uint64_t seed, int count, std::uint64_t* switches = nullptr) {
    std::uint64_t none = 0;
    std::uint64_t* seen = switches ? switches : &none;
    RealLikeClock clock(seed, [seen] { return *seen; });
    std::vector<double> frames;
    for (int i = 0; i < count; ++i) frames.push_back(clock.NextFrameSeconds());
    return frames;
}

TEST(RealLikeClock, FramesVaryWithinAWindowsRangeAndGiveNoStepOrSeveral) {
    constexpr double kStep = 0.02;  // s, the engine's physics step
    for (std::uint64_t seed : {1u, 2u, 3u, 99u}) {
        SCOPED_TRACE(seed);
        const std::vector<double> frames = Frames(seed, 5000);
        int withoutStep = 0, withSeveral = 0;
        double accumulated = 0.0;
        double shortest = 1.0, longest = 0.0;
        for (double frame : frames) {
            shortest = std::min(shortest, frame);
            longest = std::max(longest, frame);
            accumulated += frame;
            const int steps = int(accumulated / kStep);
            accumulated -= steps * kStep;
            withoutStep += steps == 0;
            withSeveral += steps >= 2;
        }
        EXPECT_GE(shortest, RealLikeClock::kShortestFrame);
        EXPECT_LE(longest, RealLikeClock::kLongestFrame);
        EXPECT_GT(withoutStep, 100);
        EXPECT_GT(withSeveral, 100);
        EXPECT_GT(longest - shortest, 0.03);
    }
}

TEST(RealLikeClock, TheFrameAfterASceneSwitchIsLong) {
    std::uint64_t switches = 0;
    RealLikeClock clock(7, [&] { return switches; });
    for (int i = 0; i < 10; ++i) EXPECT_LE(clock.NextFrameSeconds(), RealLikeClock::kLongestFrame);
    ++switches;
    EXPECT_GE(clock.NextFrameSeconds(), RealLikeClock::kLoadFrameMin);
    EXPECT_LE(clock.NextFrameSeconds(), RealLikeClock::kLongestFrame) << "only the first frame is long";
}

TEST(RealLikeClock, ASeedGivesTheSameFramesAndAnotherSeedOthers) {
    EXPECT_EQ(Frames(5, 500), Frames(5, 500));
    EXPECT_NE(Frames(5, 500), Frames(6, 500));
}

}  // namespace
