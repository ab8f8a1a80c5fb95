/*
 * Draws frame lengths from one seeded number stream, so the same seed and switch counts repeat the
 * same frames. Each frame checks for a scene switch first, then for a rare hitch, then jitters the
 * current pace. Every draw moves the shared state on, so adding or reordering one changes the
 * frames after it.
 */
#include "tests/support/RealLikeClock.h"

#include <algorithm>
#include <utility>

#include "engine/core/Engine.h"

namespace safar::testing {

RealLikeClock::RealLikeClock(std::uint64_t seed, std::function<std::uint64_t()> switches)
    : seed(seed), state(seed * 0x9E3779B97F4A7C15ull + 0x2545F4914F6CDD1Dull), switches(std::move(switches)) {
    // The parameter of the same name has been moved from, so the member must be tested.
    if (!this->switches) {
        this->switches = [] {
            return engine::Engine::Exists() ? engine::Engine::Current().Scenes().SwitchCount() : 0;
        };
    }
    ChoosePace();
}

double RealLikeClock::Uniform(double low, double high) {
    // splitmix64: the same sequence on every platform and standard library.
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    // The top 53 bits fit a double exactly, giving a fraction from 0 to just below 1.
    return low + (high - low) * double(z >> 11) / double(1ull << 53);
}

void RealLikeClock::ChoosePace() {
    const double pick = Uniform(0.0, 1.0);
    pace = pick < 0.2 ? Pace::Fast : pick < 0.6 ? Pace::Vsync : pick < 0.8 ? Pace::Slow : Pace::Uneven;
    framesLeftAtPace = int(Uniform(30.0, 400.0));
}

double RealLikeClock::NextFrameSeconds() {
    const std::uint64_t seen = switches();
    // Several switches between two frames still give one load frame, which leaves the pace's
    // countdown alone.
    if (seen != switchesSeen) {
        switchesSeen = seen;
        return Uniform(kLoadFrameMin, kLoadFrameMax);
    }
    if (--framesLeftAtPace <= 0) ChoosePace();
    if (Uniform(0.0, 1.0) < 0.01) return Uniform(0.045, kLongestFrame);  // a hitch: a page in, a busy core
    double seconds = 0.0;
    switch (pace) {
        case Pace::Fast:
            seconds = 1.0 / 144.0 + Uniform(-0.0025, 0.0025);
            break;
        case Pace::Vsync:
            seconds = 1.0 / 60.0 + Uniform(-0.002, 0.002);
            break;
        case Pace::Slow:
            seconds = 1.0 / 30.0 + Uniform(-0.006, 0.012);
            break;
        case Pace::Uneven:
            seconds = Uniform(kShortestFrame, kLongestFrame);
            break;
    }
    return std::clamp(seconds, kShortestFrame, kLongestFrame);
}

}  // namespace safar::testing
