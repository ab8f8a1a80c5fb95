// The wanderer on a dozen seeds, each on the real-like clock of its own seed: the game from the main
// menu, played by seeded random presses and drives with its invariants checked after every frame
// (Wanderer.h). SAFAR_WANDER_SEEDS=N walks seeds 1 to N, SAFAR_WANDER_FRAMES=F walks F frames each; a
// failure prints the seed, the frame and the last 30 actions, and writes the walk as a replay file in
// the build tree's wander/ folder. A walk's replay file, played by the built program, reaches the
// walk's own end.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "tests/blackbox/ProgramRun.h"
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

// Seed 8's first 10500 frames: the menus, the garage, the services' and the ads' completions (from
// two threads, in whatever order they came), then a leg of 2 km driven by the driving bot on the
// controller to the highway's toll booth, the toll paid there and the drive on, on the real-like clock.
constexpr std::uint64_t kReplayedSeed = 8;
constexpr std::uint64_t kReplayedFrames = 10500;

class WanderReplay : public ::testing::Test {
protected:
    void SetUp() override {
        root = std::filesystem::temp_directory_path() / ("safar-wander-replay-" + std::to_string(::getpid()));
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "home");
    }
    void TearDown() override { std::filesystem::remove_all(root); }

    std::filesystem::path root;
    DrivingScenarioContext ctx{ScenarioClock{ScenarioClock::Kind::RealLike, 60, kReplayedSeed}};
};

TEST_F(WanderReplay, AWalksReplayFileIsPlayedByTheProgramToTheWalksOwnEnd) {
    Wanderer wanderer(ctx, kReplayedSeed);
    const auto failure = wanderer.Walk(kReplayedFrames, root);
    ASSERT_FALSE(failure) << failure->report;
    const std::filesystem::path file = root / "walk.json";
    std::string error;
    ASSERT_TRUE(wanderer.SaveWalk(file, error)) << error;

    const blackbox::ProgramResult replayed =
        blackbox::ProgramRun{{SAFAR_PROGRAM, "--content-dir",
                              std::filesystem::absolute(DrivingScenarioContext::ShippedContent()).string(),
                              "--headless", "--replay", file.string()},
                             {{"HOME", (root / "home").string()}, {"XDG_DATA_HOME", (root / "home" / "data").string()}},
                             root}
            .Run();
    EXPECT_EQ(replayed.exitCode, 0) << replayed.out << replayed.err;
    EXPECT_NE(replayed.out.find("the replay reached the recorded state"), std::string::npos)
        << replayed.out.substr(replayed.out.size() > 3000 ? replayed.out.size() - 3000 : 0);
}

}  // namespace
