// A garage purchase or upgrade killed at any moment: the profile on disk is always the one before or
// the one after each purchase — never a step stored but unpaid, a counter without its value, or a car
// owned but not paid for. A child buys every car and every upgrade step on a real store, as fast as
// it can, and is killed with SIGKILL at a random moment; the store it leaves must add up.

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>

#include "engine/prefs/SqlitePrefStore.h"
#include "game/garage/CarSelection.h"
#include "game/garage/CarUpgrade.h"
#include "game/garage/MoneyMode.h"
#include "game/garage/UpgradeKindProfile.h"
#include "game/profile/DataManager.h"
#include "game/profile/StaticVar.h"
#include "tests/support/KillTest.h"
#include "tests/unit/game/garage/GarageTestScreen.h"

namespace {

using game::DataManager;
using game::StaticVar;
using game::UpgradeKind;
using safar::testing::GarageTestScreen;

constexpr std::int32_t kStartRupees = 50'000'000;
constexpr UpgradeKind kKinds[] = {UpgradeKind::Speed, UpgradeKind::Fuel, UpgradeKind::Nitro};

// Buys, car by car, the car (as the garage offers it: only when not owned) and then every step of
// every kind, until there is nothing left to buy.
[[noreturn]] void BuyEverything(GarageTestScreen& garage, const std::function<void()>& begun) {
    begun();
    for (;;) {
        for (int car = 1; car < DataManager::kCarCount; ++car) {
            StaticVar::carIndex = car;
            if (!DataManager::IsInIdList(DataManager::GetCar(), car)) garage.selection->BuyCar(game::MoneyMode::kRupees);
            for (int step = 0; step < 4; ++step) {
                garage.upgrade->UpgradeSpeed(game::MoneyMode::kRupees);
                garage.upgrade->UpgradeFuel(game::MoneyMode::kRupees);
                garage.upgrade->UpgradeNitro(game::MoneyMode::kRupees);
            }
        }
    }
}

TEST(PurchaseKillTest, AKilledPurchaseLeavesTheProfileBeforeOrAfterIt) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("safar-kill-garage-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::filesystem::path file = folder / "prefs.db";
    std::mt19937 random(7);
    const int runs = safar::testing::KillRuns(4);
    int killed = 0;
    for (int run = 0; run < runs; ++run) {
        std::filesystem::remove(file);
        safar::testing::GameTestContext ctx;
        GarageTestScreen garage{ctx};
        garage.Open();
        killed += safar::testing::KillWhileRunning(
            [&](const std::function<void()>& begun) {
                auto store = engine::SqlitePrefStore::Open(file);
                if (!store) return;
                engine::PrefStore::SetCurrent(store.get());
                DataManager::ResetForNewRun();
                DataManager::SetRupees(kStartRupees);
                BuyEverything(garage, begun);
            },
            std::chrono::microseconds(40'000), random);

        auto store = engine::SqlitePrefStore::Open(file);
        ASSERT_TRUE(store);
        engine::PrefStore::SetCurrent(store.get());
        DataManager::ResetForNewRun();
        // What was paid must be exactly what the profile holds as bought.
        std::int64_t paid = 0;
        const std::string cars = DataManager::GetCar();
        for (int car = 1; car < DataManager::kCarCount; ++car) {
            if (DataManager::IsInIdList(cars, car)) paid += GarageTestScreen::CarRupees(car);
        }
        for (const UpgradeKind kind : kKinds) {
            const game::UpgradeKindProfile& profile = game::UpgradeKindProfile::Of(kind);
            const auto values = profile.getValues();
            const auto counters = profile.getCounters();
            for (int car = 0; car < DataManager::kCarCount; ++car) {
                const int steps = game::CarUpgrade::LevelOf(counters[std::size_t(car)]);
                const std::int32_t start = kind == UpgradeKind::Speed ? DataManager::kDefaultSpeed[std::size_t(car)]
                                           : kind == UpgradeKind::Fuel ? DataManager::kDefaultFuel
                                                                       : DataManager::kDefaultNitro;
                EXPECT_EQ(values[std::size_t(car)], start + steps * profile.step)
                    << "run " << run << ", car " << car << ": a value without its counter";
                for (int step = 0; step < steps; ++step) paid += GarageTestScreen::StepRupees(car, int(kind), step);
            }
        }
        EXPECT_EQ(DataManager::GetRupees(), kStartRupees - paid) << "run " << run << ": a purchase half paid";
        engine::PrefStore::SetCurrent(&ctx.Store());
    }
    EXPECT_EQ(killed, runs);
    std::filesystem::remove_all(folder);
}

}  // namespace
