// The upgrade shop: the level rule, buying steps with rupees and gold, the refusals, and what the
// screen shows after each attempt.

#include <gtest/gtest.h>

#include <limits>

#include "game/garage/CarUpgrade.h"
#include "game/garage/MoneyMode.h"
#include "game/profile/DataManager.h"
#include "game/profile/StaticVar.h"
#include "tests/unit/game/garage/GarageTestScreen.h"

namespace {

using game::CarUpgrade;
using game::DataManager;
using game::MoneyMode;
using game::StaticVar;
using game::UpgradeKind;
using safar::testing::GarageTestScreen;

// Drives the upgrade shop through a garage screen built on a test context. The tests open the
// garage, give DataManager a balance, call an upgrade, then read the profile and the shown texts
// back. Each step bought adds to a car's value and takes one from its counter, which runs from 5
// down to 1. The selected car is shared static state in StaticVar::carIndex, and tests that leave
// it alone expect car 0. Pointers to functions and members let one test body run for speed, fuel
// and nitro.
struct KindCase {
    const char* name;
    UpgradeKind kind;
    void (CarUpgrade::*upgrade)(std::string_view);
    DataManager::PerCarArray (*values)();
    DataManager::PerCarArray (*counters)();
    std::int32_t step;
    engine::Ref<engine::Text> game::GarageUIManager::*priceRupees;
};

// The number is what one step adds to the value: four speed steps add 4 * 15 = 60. The kind
// itself, cast to int, also picks the price list in StepRupees.
const KindCase kKinds[] = {
    {"speed", UpgradeKind::Speed, &CarUpgrade::UpgradeSpeed, &DataManager::GetSpeed,
     &DataManager::GetSpeedCounter, 15, &game::GarageUIManager::speedPriceRupees},
    {"fuel", UpgradeKind::Fuel, &CarUpgrade::UpgradeFuel, &DataManager::GetFuel, &DataManager::GetFuelCounter,
     20, &game::GarageUIManager::FuelPriceRupees},
    {"nitro", UpgradeKind::Nitro, &CarUpgrade::UpgradeNitro, &DataManager::GetNitro,
     &DataManager::GetNitroCounter, 25, &game::GarageUIManager::NitroPriceRupees},
};

class CarUpgradeTest : public ::testing::Test {
protected:
    // The inner parentheses are required, because a call binds tighter than ->* does.
    void Upgrade(const KindCase& kind, std::string_view mode) { (garage.upgrade->*kind.upgrade)(mode); }
    // The profile is read and written as a whole array, so the other cars' counters are read first
    // and stored back unchanged. Only the speed counters are touched.
    static void SetCounter(int car, std::int32_t value) {
        auto counters = DataManager::GetSpeedCounter();
        counters[std::size_t(car)] = value;
        DataManager::SetSpeedCounter(counters);
    }

    // Declared before garage, which is built from it: members are constructed in this order and
    // destroyed in reverse.
    safar::testing::GameTestContext ctx;
    GarageTestScreen garage{ctx};
};

// From 5 to 1 the level is 5 minus the counter, so 2 means three steps bought. Outside that range
// the level is clamped: 0 still counts as 4, while 6, 99 and -1 count as 0.
TEST(CarUpgradeLevelRule, CountsTheStepsBought) {
    const std::pair<std::int32_t, std::int32_t> cases[] = {{5, 0}, {4, 1}, {3, 2},  {2, 3}, {1, 4},
                                                           {0, 4}, {6, 0}, {-1, 0}, {99, 0}};
    for (const auto& [counter, level] : cases) {
        EXPECT_EQ(CarUpgrade::GetSpeedNo(counter), level) << "counter " << counter;
        EXPECT_EQ(CarUpgrade::GetFuelNo(counter), level) << "counter " << counter;
        EXPECT_EQ(CarUpgrade::GetNitroNo(counter), level) << "counter " << counter;
    }
}

TEST_F(CarUpgradeTest, AFreshProfileShowsLevelZeroAndEachKindsFirstPrice) {
    garage.Open();
    EXPECT_EQ(StaticVar::speedNo, 0);
    EXPECT_EQ(StaticVar::fuelNo, 0);
    EXPECT_EQ(StaticVar::nitroNo, 0);
    EXPECT_EQ(GarageTestScreen::Shown(garage.ui->speedPriceRupees), "150");
    EXPECT_EQ(GarageTestScreen::Shown(garage.ui->speedPriceGold), "1");
    EXPECT_EQ(GarageTestScreen::Shown(garage.ui->FuelPriceRupees), "1.1K");
    EXPECT_EQ(GarageTestScreen::Shown(garage.ui->NitroPriceRupees), "1.2K");
    for (const auto* levels :
         {&garage.ui->speedUpradeCounter, &garage.ui->fuelUpradeCounter, &garage.ui->nitroUpradeCounter})
        EXPECT_EQ(GarageTestScreen::Shown((*levels)[0]), "0");
}

// The budget is the sum of car 3's four step prices plus 7, so a balance of exactly 7 afterwards
// shows that each step was charged in full and once.
TEST_F(CarUpgradeTest, FourStepsRaiseTheValueAndAFifthBuysNothing) {
    garage.Open();
    for (const KindCase& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        StaticVar::carIndex = 3;
        const std::int32_t start = kind.values()[3];
        std::int32_t paid = 0;
        for (int step = 0; step < 4; ++step) paid += GarageTestScreen::StepRupees(3, int(kind.kind), step);
        DataManager::SetRupees(paid + 7);
        for (int step = 0; step < 4; ++step) Upgrade(kind, MoneyMode::kRupees);
        EXPECT_EQ(kind.values()[3], start + 4 * kind.step);
        EXPECT_EQ(kind.counters()[3], 1);
        EXPECT_EQ(DataManager::GetRupees(), 7);

        // With plenty of rupees, only the counter standing at 1 can stop the fifth step.
        DataManager::SetRupees(1000000);
        Upgrade(kind, MoneyMode::kRupees);
        Upgrade(kind, MoneyMode::kGold);
        EXPECT_EQ(kind.values()[3], start + 4 * kind.step);
        EXPECT_EQ(kind.counters()[3], 1);
        EXPECT_EQ(DataManager::GetRupees(), 1000000);
        // The last step's price stays on show.
        EXPECT_EQ(GarageTestScreen::Shown(garage.ui->*kind.priceRupees),
                  StaticVar::AbbreviateNumber(float(GarageTestScreen::StepRupees(3, int(kind.kind), 3))));
    }
    // Car 0 still has its starting speed, so car 3's steps went to car 3's entry.
    EXPECT_EQ(DataManager::GetSpeed()[0], 100);
}

TEST_F(CarUpgradeTest, AStoreThatRefusesPartOfAStepKeepsTheValueItsCounterAndTheBalance) {
    garage.Open();
    StaticVar::carIndex = 6;
    // A step writes the value, the counter and the balance: a refusal at any of them drops all three.
    for (const KindCase& kind : kKinds) {
        for (const std::string_view mode : {MoneyMode::kRupees, MoneyMode::kGold}) {
            // The number of writes the store accepts before it refuses: 0 fails the first write of
            // the step, 2 lets two through and fails the third.
            for (const int kept : {0, 1, 2}) {
                SCOPED_TRACE(std::string(kind.name) + " for " + std::string(mode) + ", refused after " +
                             std::to_string(kept));
                // The balances below have to be stored, so refusing is off during setup and armed
                // only after the snapshots are taken.
                ctx.Store().SetRefusesWrites(false);
                DataManager::SetRupees(1'000'000);
                DataManager::SetGold(100'000);
                // Whole arrays are kept, so a stray change to another car's entry fails the
                // comparison too.
                const auto values = kind.values();
                const auto counters = kind.counters();
                ctx.Store().RefuseWritesAfter(kept);
                Upgrade(kind, mode);
                ctx.Store().SetRefusesWrites(false);
                EXPECT_EQ(kind.values(), values);
                EXPECT_EQ(kind.counters(), counters);
                EXPECT_EQ(DataManager::GetRupees(), 1'000'000);
                EXPECT_EQ(DataManager::GetGold(), 100'000);
            }
        }
    }
}

TEST_F(CarUpgradeTest, CarZeroSpeedGoesFrom100To160) {
    garage.Open();
    // The exact sum of car 0's four speed prices, 6799. The second step costs less than the first,
    // so prices need not rise here.
    DataManager::SetRupees(150 + 99 + 2550 + 4000);
    // One call more than there are steps: the speed goes 100, 115, 130, 145, 160, and the fifth
    // call must leave it there.
    for (int step = 0; step < 5; ++step) garage.upgrade->UpgradeSpeed(MoneyMode::kRupees);
    EXPECT_EQ(DataManager::GetSpeed()[0], 160);
    EXPECT_EQ(DataManager::GetSpeedCounter()[0], 1);
    EXPECT_EQ(DataManager::GetRupees(), 0);
    EXPECT_EQ(GarageTestScreen::Shown(garage.ui->speedUpradeCounter[0]), "4");
    for (const auto& button : garage.ui->speedButton) EXPECT_FALSE(button->IsInteractable());
}

TEST_F(CarUpgradeTest, ExactlyThePriceBuysAndOneRupeeLessShowsTheToast) {
    garage.Open();
    for (const KindCase& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        StaticVar::carIndex = 9;
        const std::int32_t price = GarageTestScreen::StepRupees(9, int(kind.kind), 0);
        const std::string shownPrice = StaticVar::AbbreviateNumber(float(price));
        const std::int32_t value = kind.values()[9];

        // One rupee short: the value, counter, balance and price label must all stay as they were,
        // and the toast must say why.
        DataManager::SetRupees(price - 1);
        Upgrade(kind, MoneyMode::kRupees);
        EXPECT_EQ(kind.values()[9], value);
        EXPECT_EQ(kind.counters()[9], 5);
        EXPECT_EQ(DataManager::GetRupees(), price - 1);
        EXPECT_TRUE(GarageTestScreen::IsShown(garage.ui->toast));
        EXPECT_EQ(GarageTestScreen::Shown(garage.ui->toastMessage), "You don't have enough rupees");
        EXPECT_EQ(GarageTestScreen::Shown(garage.ui->*kind.priceRupees), shownPrice);
        // Lets the toast run out, so the check after the next purchase can tell that a successful
        // one raises none.
        ctx.Seconds(2.1);
        EXPECT_FALSE(GarageTestScreen::IsShown(garage.ui->toast));

        DataManager::SetRupees(price);
        Upgrade(kind, MoneyMode::kRupees);
        EXPECT_EQ(kind.values()[9], value + kind.step);
        EXPECT_EQ(kind.counters()[9], 4);
        EXPECT_EQ(DataManager::GetRupees(), 0);
        EXPECT_FALSE(GarageTestScreen::IsShown(garage.ui->toast));
    }
}

// Integer division sets the gold price: 150 / 100 gives 1, 99 / 100 gives 0 and 2550 / 100 gives
// 25.
TEST_F(CarUpgradeTest, GoldPriceIsTheRupeePriceOverAHundredFractionsDropped) {
    garage.Open();
    // Enough rupees for the step, so the refusal below also shows that a gold purchase does not
    // fall back on rupees.
    DataManager::SetRupees(5000);
    DataManager::SetGold(0);
    garage.upgrade->UpgradeSpeed(MoneyMode::kGold);  // 150 rupees: 1 gold
    EXPECT_EQ(DataManager::GetSpeedCounter()[0], 5);
    EXPECT_EQ(GarageTestScreen::Shown(garage.ui->toastMessage), "You don't have enough gold");

    DataManager::SetGold(1);
    garage.upgrade->UpgradeSpeed(MoneyMode::kGold);
    EXPECT_EQ(DataManager::GetSpeedCounter()[0], 4);
    EXPECT_EQ(DataManager::GetGold(), 0);
    EXPECT_EQ(GarageTestScreen::Shown(garage.ui->speedPriceGold), "0");  // the 99-rupee step is next

    garage.upgrade->UpgradeSpeed(MoneyMode::kGold);  // 99 rupees: 0 gold, bought with none
    EXPECT_EQ(DataManager::GetSpeedCounter()[0], 3);
    EXPECT_EQ(DataManager::GetSpeed()[0], 130);
    EXPECT_EQ(DataManager::GetGold(), 0);
    EXPECT_EQ(DataManager::GetRupees(), 5000);  // gold purchases leave the rupees alone
    EXPECT_EQ(GarageTestScreen::Shown(garage.ui->speedPriceGold), "25");  // then 2550 rupees
}

TEST_F(CarUpgradeTest, APurchaseChangesOnlyTheSelectedCarsEntries) {
    garage.Open();
    const auto speedBefore = DataManager::GetSpeed();
    const auto countersBefore = DataManager::GetSpeedCounter();
    StaticVar::carIndex = 7;
    DataManager::SetRupees(100000);
    garage.upgrade->UpgradeSpeed(MoneyMode::kRupees);
    const auto speed = DataManager::GetSpeed();
    const auto counters = DataManager::GetSpeedCounter();
    // Every car is compared with its entry from before: car 7 gains 15 speed and loses one from
    // its counter, the rest differ by 0.
    for (int car = 0; car < DataManager::kCarCount; ++car) {
        EXPECT_EQ(speed[std::size_t(car)], speedBefore[std::size_t(car)] + (car == 7 ? 15 : 0)) << car;
        EXPECT_EQ(counters[std::size_t(car)], countersBefore[std::size_t(car)] - (car == 7 ? 1 : 0)) << car;
    }
    // The same car's fuel counter is still 5, so a speed step leaves the other kind alone.
    EXPECT_EQ(DataManager::GetFuelCounter()[7], 5);
}

TEST_F(CarUpgradeTest, ADamagedCounterOrAnUnknownMoneyModeBuysNothing) {
    garage.Open();
    DataManager::SetRupees(100000);
    DataManager::SetGold(1000);
    // Car 4: the profile heals an array whose car-0 entry is 0, so damage shows only past car 0.
    StaticVar::carIndex = 4;
    // Values outside 1 to 5. A counter of 6 reads as level 0 in the level rule, yet no step may be
    // sold on it, so the level alone cannot decide whether a purchase is allowed.
    for (const std::int32_t counter : {0, 6, -2}) {
        SetCounter(4, counter);
        garage.upgrade->UpgradeSpeed(MoneyMode::kRupees);
        garage.upgrade->UpgradeSpeed(MoneyMode::kGold);
        EXPECT_EQ(DataManager::GetSpeedCounter()[4], counter);
    }
    // Car 4 gets a valid counter back and car 0 is selected, which leaves the money mode as the
    // only reason to refuse.
    SetCounter(4, 5);
    StaticVar::carIndex = 0;
    // The mode must match exactly; a lower-case spelling buys nothing.
    for (const char* mode : {"", "rupees", "Coins"}) garage.upgrade->UpgradeSpeed(mode);
    EXPECT_EQ(DataManager::GetSpeedCounter()[0], 5);
    EXPECT_EQ(DataManager::GetSpeed()[0], 100);
    EXPECT_EQ(DataManager::GetRupees(), 100000);
    EXPECT_EQ(DataManager::GetGold(), 1000);
    // These refusals are silent: the toast belongs to a balance that is too small.
    EXPECT_FALSE(GarageTestScreen::IsShown(garage.ui->toast));
}

TEST_F(CarUpgradeTest, AStepOnAValueAtTheIntegerLimitStaysAtTheLimit) {
    garage.Open();
    auto speed = DataManager::GetSpeed();
    // Adding 15 to a value 5 below the limit would overflow a signed 32-bit integer, so the sum
    // has to be capped.
    speed[0] = std::numeric_limits<std::int32_t>::max() - 5;  // only a damaged profile holds this
    DataManager::SetSpeed(speed);
    DataManager::SetRupees(1000000);
    garage.upgrade->UpgradeSpeed(MoneyMode::kRupees);
    EXPECT_EQ(DataManager::GetSpeed()[0], std::numeric_limits<std::int32_t>::max());
    // The capped step still counts as bought: the counter drops from 5 to 4.
    EXPECT_EQ(DataManager::GetSpeedCounter()[0], 4);
}

}  // namespace
