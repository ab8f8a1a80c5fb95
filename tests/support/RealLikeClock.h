#pragma once
// Frame times as a real window gives them, from a seed, so that a test on it is repeatable: a steady
// display rate with jitter that changes now and then (144, 60 and 30 frames a second, or an uneven
// 4 to 60 ms), the odd hitch, and a long first frame after each scene switch (the load). At the
// engine's 0.02 s physics step that gives frames with no step and frames with three.

#include <cstdint>
#include <functional>

#include "engine/core/Time.h"

namespace safar::testing {

class RealLikeClock final : public engine::Clock {
public:
    static constexpr double kShortestFrame = 0.004;  // s
    static constexpr double kLongestFrame = 0.060;   // s, outside a load or a hitch
    static constexpr double kLoadFrameMin = 0.15;    // s: the first frame after a scene switch
    static constexpr double kLoadFrameMax = 0.40;    // s; the engine clamps a frame at 0.25

    // switches reads how many scene switches the game has made; empty: Engine::Current()'s, once
    // there is one.
    explicit RealLikeClock(std::uint64_t seed, std::function<std::uint64_t()> switches = {});

    double NextFrameSeconds() override;
    std::uint64_t Seed() const { return seed; }

private:
    enum class Pace { Fast, Vsync, Slow, Uneven };

    double Uniform(double low, double high);
    void ChoosePace();

    std::uint64_t seed;
    std::uint64_t state;
    std::function<std::uint64_t()> switches;
    std::uint64_t switchesSeen = 0;
    Pace pace = Pace::Vsync;
    int framesLeftAtPace = 0;
};

}  // namespace safar::testing
