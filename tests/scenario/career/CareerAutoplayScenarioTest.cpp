// The career played by the bot from a fresh profile, as `safar --headless --autoplay career` plays
// it: here its first three missions, from the main menu through the garage and the mission menu to
// each mission's win panel and back.

#include "app/cli/CareerAutoplay.h"

#include <chrono>
#include <iomanip>
#include <sstream>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/profile/DataManager.h"
#include "packages/ads/Sdk.h"
#include "tests/scenario/flow/MenuScenarioContext.h"

namespace {

using safar::testing::MenuScenarioContext;

class CareerAutoplayScenario : public ::testing::TestWithParam<safar::testing::ScenarioClock> {
protected:
    MenuScenarioContext ctx{GetParam()};
};

TEST_P(CareerAutoplayScenario, TheBotWinsTheFirstThreeMissionsAndTheReceiptAddsUp) {
    const int startingRupees = game::DataManager::GetRupees();
    ctx.Start();
    game::CareerAutoplay career(ctx.Engine(), 0, 2);
    std::string failure;
    ASSERT_TRUE(career.Run(failure)) << failure;

    EXPECT_EQ(game::DataManager::GetLevel(), "0,1,2,3");
    ASSERT_EQ(career.Receipts().size(), 3u);
    long long balance = startingRupees;
    double total = 0.0;
    for (std::size_t i = 0; i < career.Receipts().size(); ++i) {
        const game::MissionReceipt& r = career.Receipts()[i];
        EXPECT_EQ(r.mission, int(i));
        EXPECT_GT(r.seconds, 10.0) << i;
        EXPECT_GT(r.kilometres, 0.1) << i;  // each mission's route is longer than 100 m
        EXPECT_GT(r.earned, 0) << i;
        balance += r.earned - r.spent;
        total += r.seconds;
    }
    // What the receipt says came and went is what the profile holds.
    EXPECT_EQ(balance, game::DataManager::GetRupees());
    EXPECT_GE(career.GameSeconds(), total);
}

// What the run prints (the game's log and the receipt, to the hundredth of a game second) for the
// first three missions played with the program's own network delays for the ads and the games
// client; `slow` sleeps after every frame while an ad load is on its way, as a busy machine stretches
// the wall clock between frames.
std::string PlayTheFirstThreeMissions(bool slow) {
    MenuScenarioContext ctx{safar::testing::ScenarioClock{safar::testing::ScenarioClock::Kind::Fixed}};
    ctx.SetPolicy(ads::AdPolicy{});
    ctx.Client(gameservices::ServicePolicy{});
    if (slow) {
        ctx.Engine().AddFrameEndHook([] {
            if (ads::Sdk::LoadsWaiting() > 0) std::this_thread::sleep_for(std::chrono::milliseconds(2));
        });
    }
    engine::Log::Reset();
    ctx.Start();
    game::CareerAutoplay career(ctx.Engine(), 0, 2);
    std::string failure;
    if (!career.Run(failure)) return "stopped: " + failure;
    std::ostringstream receipt;
    for (const engine::LogLine& line : engine::Log::Lines()) receipt << line.text << '\n';
    game::CareerAutoplay::PrintReceipt(career.Receipts(), receipt);
    receipt << std::fixed << std::setprecision(2) << career.GameSeconds() << " game s, Rs "
            << game::DataManager::GetRupees() << ", " << career.TrafficCarsCleared() << " cars cleared, "
            << career.BackOffs() << " back-offs\n";
    return receipt.str();
}

TEST(CareerAutoplayOnABusyMachine, PrintsTheSameLogAndReceiptHoweverSlowlyTheFramesCome) {
    const std::string quick = PlayTheFirstThreeMissions(false);
    EXPECT_EQ(quick.find("stopped"), std::string::npos) << quick;
    EXPECT_EQ(quick, PlayTheFirstThreeMissions(true));
}

INSTANTIATE_TEST_SUITE_P(Clocks, CareerAutoplayScenario, safar::testing::BothClocks(),
                         safar::testing::ClockName);

}  // namespace
