/*
 * Turns a test's clock parameter into a new engine clock, where a real-like seed of 0 defers to
 * the environment.
 */
#include "tests/support/ScenarioClock.h"

#include <cstdlib>

#include "tests/support/RealLikeClock.h"

namespace safar::testing {

std::unique_ptr<engine::Clock> ScenarioClock::Make() const {
    if (kind == Kind::Fixed) return std::make_unique<engine::FixedClock>(1.0 / framesPerSecond);
    return std::make_unique<RealLikeClock>(seed != 0 ? seed : Seed());
}

std::uint64_t ScenarioClock::Seed() {
    const char* text = std::getenv("SAFAR_CLOCK_SEED");
    if (!text || !*text) return kDefaultSeed;
    char* end = nullptr;
    const unsigned long long seed = std::strtoull(text, &end, 10);
    // Trailing text, as in 12x, falls back to the default, while a plain 0 is kept.
    return end && *end == '\0' ? seed : kDefaultSeed;
}

}  // namespace safar::testing
