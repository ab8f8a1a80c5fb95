#pragma once
// The clock a scenario test runs on, as the test's parameter: the fixed 60 frames a second, or the
// seeded real-like clock. Every scenario test runs on both, so a fault that only a window's uneven
// frames bring out (several physics steps in one frame, none in the next, a long frame after a load)
// fails the suite. SAFAR_CLOCK_SEED picks another seed for the real-like clock.

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <tuple>

#include <gtest/gtest.h>

#include "engine/core/Time.h"

namespace safar::testing {

struct ScenarioClock {
    enum class Kind { Fixed, RealLike };
    static constexpr std::uint64_t kDefaultSeed = 1;

    Kind kind = Kind::Fixed;
    int framesPerSecond = 60;  // of the fixed clock; a test of a slow window asks for fewer
    std::uint64_t seed = 0;    // of the real-like clock; 0: Seed()

    std::unique_ptr<engine::Clock> Make() const;
    // The real-like clock's seed: SAFAR_CLOCK_SEED when set, else kDefaultSeed.
    static std::uint64_t Seed();
    std::string Name() const {
        if (kind == Kind::RealLike) return "RealLikeClock";
        return framesPerSecond == 60 ? "FixedClock" : "FixedClock" + std::to_string(framesPerSecond) + "fps";
    }
};

inline void PrintTo(const ScenarioClock& clock, std::ostream* os) {
    *os << clock.Name();
}

// The parameter values: both clocks.
inline auto BothClocks() {
    return ::testing::Values(ScenarioClock{ScenarioClock::Kind::Fixed},
                             ScenarioClock{ScenarioClock::Kind::RealLike});
}
inline std::string ClockName(const ::testing::TestParamInfo<ScenarioClock>& info) {
    return info.param.Name();
}

// A table of cases, each case on both clocks: the parameter is (case, clock).
template <class Generator>
auto OnBothClocks(Generator cases) {
    return ::testing::Combine(cases, BothClocks());
}
// Test names for such a table: the case's own name, then the clock's.
template <class Case, class CaseName>
auto CaseAndClockName(CaseName caseName) {
    return [caseName](const ::testing::TestParamInfo<std::tuple<Case, ScenarioClock>>& info) {
        return std::string(caseName(std::get<0>(info.param))) + "_" + std::get<1>(info.param).Name();
    };
}

// The clock of a test's parameter, whether it is the clock alone or a case beside its clock.
inline const ScenarioClock& ClockOf(const ScenarioClock& clock) {
    return clock;
}
template <class Case>
const ScenarioClock& ClockOf(const std::tuple<Case, ScenarioClock>& param) {
    return std::get<1>(param);
}

}  // namespace safar::testing
