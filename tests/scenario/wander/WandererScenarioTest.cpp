// The wanderer on a dozen seeds, each on the real-like clock of its own seed: the game from the main
// menu, played by seeded random presses and drives with its invariants checked after every frame
// (Wanderer.h). SAFAR_WANDER_SEEDS=N walks seeds 1 to N, SAFAR_WANDER_FRAMES=F walks F frames each; a
// failure prints the seed, the frame and the last 30 actions, and writes the walk as a replay file in
// the build tree's wander/ folder.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/scenario/wander/Wanderer.h"

namespace {

using safar::testing::DrivingScenarioContext;
using safar::testing::ScenarioClock;
using safar::testing::Wanderer;

constexpr int kSeeds = 12;
constexpr std::uint64_t kFrames = 40000;  // about eleven minutes of play at 60 fps

std::uint64_t FromEnvironment(const char* name, std::uint64_t fallback) {
    const char* text = std::getenv(name);
    if (!text || !*text) return fallback;
    char* end = nullptr;
    const unsigned long long value = std::strtoull(text, &end, 10);
    return end && *end == '\0' && value > 0 ? value : fallback;
}

class Wander : public ::testing::TestWithParam<std::uint64_t> {
protected:
    DrivingScenarioContext ctx{ScenarioClock{ScenarioClock::Kind::RealLike, 60, GetParam()}};
};

TEST_P(Wander, TheGameKeepsItsInvariantsWhateverThePlayerPresses) {
    const char* build = std::getenv("SAFAR_BINARY_DIR");
    const std::filesystem::path replays = std::filesystem::path(build ? build : ".") / "wander";
    Wanderer wanderer(ctx, GetParam());
    const auto failure = wanderer.Walk(FromEnvironment("SAFAR_WANDER_FRAMES", kFrames), replays);
    ASSERT_FALSE(failure) << failure->report;
    std::cout << wanderer.Summary() << '\n';
}

INSTANTIATE_TEST_SUITE_P(Seeds, Wander,
                         ::testing::Range<std::uint64_t>(1,
                                                         FromEnvironment("SAFAR_WANDER_SEEDS", kSeeds) + 1),
                         [](const auto& info) { return "Seed" + std::to_string(info.param); });

}  // namespace
