// The car catalogue: opening on car 0, browsing to both ends, buying with either currency, and the
// controls shown for owned, not owned and reserved cars in each kind of garage.

#include <gtest/gtest.h>

#include "engine/math/Rotation.h"
#include "game/garage/CarSelection.h"
#include "game/garage/MoneyMode.h"
#include "game/profile/DataManager.h"
#include "game/profile/StaticVar.h"
#include "tests/unit/game/garage/GarageTestScreen.h"

namespace {

using game::CarSelection;
using game::DataManager;
using game::MoneyMode;
using game::StaticVar;
using safar::testing::GarageTestScreen;

class CarSelectionTest : public ::testing::Test {
protected:
    // Steps forward through the same control the player uses, so displays and shared state follow
    // along. It does nothing when the counter is already at or past the car. The car must be at
    // most 17: browsing stops there, and the loop would not end for a higher number.
    void ShowCar(int car) {
        while (garage.selection->counter < car) garage.selection->SelectNextCar();
    }
    // Collects all visible models instead of checking the expected one, so a model left showing
    // beside the current car fails the comparison.
    std::vector<int> CarsShown() const {
        std::vector<int> shown;
        for (std::size_t i = 0; i < garage.selection->cars.size(); ++i)
            if (garage.selection->cars[i]->ActiveSelf()) shown.push_back(int(i));
        return shown;
    }
    bool Shows(const engine::Ref<engine::Entity>& object) const { return GarageTestScreen::IsShown(object); }

    safar::testing::GameTestContext ctx;
    // Built on the context, so it must be declared after it.
    GarageTestScreen garage{ctx};
};

TEST_F(CarSelectionTest, OpeningShowsCarZeroWhateverWasDrivenBefore) {
    // Leaves car 3 selected from an earlier drive. Opening has to reset both this index and the
    // screen's own counter, which are separate values that must agree.
    StaticVar::carIndex = 3;
    auto speed = DataManager::GetSpeedCounter();
    speed[3] = 2;  // car 3 has three speed steps: its display must not leak into car 0's
    DataManager::SetSpeedCounter(speed);
    garage.Open();
    EXPECT_EQ(garage.selection->counter, 0);
    EXPECT_EQ(StaticVar::carIndex, 0);
    EXPECT_EQ(CarsShown(), std::vector<int>{0});
    EXPECT_EQ(GarageTestScreen::Shown(garage.ui->carPriceTextRupees[0]), "10K");
    EXPECT_EQ(GarageTestScreen::Shown(garage.ui->carPriceTextGold[0]), "10");
    // The label shows steps bought, while the profile stores steps left: car 0 has 5 left and
    // shows "0", where car 3 with 2 left would show "3".
    EXPECT_EQ(GarageTestScreen::Shown(garage.ui->speedUpradeCounter[0]), "0");
    EXPECT_EQ(GarageTestScreen::Shown(garage.ui->speedPriceRupees), "150");
    EXPECT_EQ(StaticVar::speedNo, 0);
}

TEST_F(CarSelectionTest, BrowsingStopsAtBothEndsAndCarriesTheTurntableAngle) {
    garage.Open();
    garage.selection->SelectPreviousCar();
    EXPECT_EQ(garage.selection->counter, 0);
    EXPECT_EQ(CarsShown(), std::vector<int>{0});

    const engine::Quaternion angle = engine::Euler(0.0f, 70.0f, 0.0f);
    // Only car 0 is turned. For car 17 to end at 70 degrees, the angle must be handed on at each
    // of the 17 steps.
    garage.selection->cars[0]->GetTransform().SetRotation(angle);
    for (int car = 1; car <= 17; ++car) {
        garage.selection->SelectNextCar();
        // An ASSERT, because once the counter is off the remaining steps would fail as well and
        // bury the first error.
        ASSERT_EQ(garage.selection->counter, car);
        EXPECT_EQ(StaticVar::carIndex, car);
        EXPECT_EQ(CarsShown(), std::vector<int>{car});
    }
    garage.selection->SelectNextCar();
    EXPECT_EQ(garage.selection->counter, 17);
    EXPECT_EQ(CarsShown(), std::vector<int>{17});
    const engine::Quaternion carried = garage.selection->cars[17]->GetTransform().Rotation();
    // A quaternion and its negative describe the same rotation, so the sign of the dot product is
    // dropped. A value of 1 means that the angles agree.
    EXPECT_NEAR(std::abs(glm::dot(carried, angle)), 1.0f, 1e-5f);
    EXPECT_EQ(GarageTestScreen::Shown(garage.ui->carPriceTextRupees[1]), "27K");
    EXPECT_EQ(GarageTestScreen::Shown(garage.ui->carPriceTextGold[1]), "27");
    // Names count from 1 and indexes from 0, so index 17 is "CAR 18".
    EXPECT_EQ(GarageTestScreen::Shown(garage.ui->CarNames[0]), "CAR 18");
    EXPECT_TRUE(Shows(garage.ui->lockPanel));

    garage.selection->SelectPreviousCar();
    EXPECT_EQ(StaticVar::carIndex, 16);
    EXPECT_EQ(CarsShown(), std::vector<int>{16});
    // Upgrade prices follow the car on screen: 1016 for car 16, shown as "1.016K", against 150 for
    // car 0.
    EXPECT_EQ(GarageTestScreen::Shown(garage.ui->speedPriceRupees), "1.016K");
}

TEST_F(CarSelectionTest, ABalanceOfExactlyThePriceBuysTheCarAndOneLessDoesNot) {
    // Holds the profile's getters and setters as function pointers, so the same steps run for both
    // currencies. The other getter reads the currency that must stay untouched.
    struct Case {
        const char* name;
        std::string_view mode;
        bool (*setBalance)(std::int32_t);
        std::int32_t (*balance)();
        std::int32_t (*other)();
        std::int32_t price;
        const char* refusal;
    };
    const Case cases[] = {
        {"rupees", MoneyMode::kRupees, &DataManager::SetRupees, &DataManager::GetRupees,
         &DataManager::GetGold, GarageTestScreen::CarRupees(3), "You don't have enough rupees"},
        {"gold", MoneyMode::kGold, &DataManager::SetGold, &DataManager::GetGold, &DataManager::GetRupees,
         GarageTestScreen::CarGold(3), "You don't have enough gold"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // SetCar adds to the list and cannot take a car away, so the key is deleted instead. A
        // missing key reads as "0", the free car alone.
        ctx.Store().DeleteKey(DataManager::kCarKey);
        DataManager::SetRupees(500);
        DataManager::SetGold(500);
        // The screen is shared by both passes and still stands at car 3 after the first. ShowCar
        // moves only forward, so the counter and the shared index are put back by hand.
        garage.selection->counter = 0;
        StaticVar::carIndex = 0;
        ShowCar(3);
        garage.ui->OpenCarBuyPanel();
        // Set after both balances were made 500, so the other currency still holds 500 when it is
        // checked at the end.
        c.setBalance(c.price - 1);
        garage.selection->BuyCar(c.mode);
        // A refusal leaves the list and the balance alone and keeps the panel open, so the second
        // attempt below can go on from the same state.
        EXPECT_EQ(DataManager::GetCar(), "0");
        EXPECT_EQ(c.balance(), c.price - 1);
        EXPECT_TRUE(Shows(garage.ui->carBuyPanel));
        EXPECT_TRUE(Shows(garage.ui->lockPanel));
        EXPECT_TRUE(Shows(garage.ui->toast));
        EXPECT_EQ(GarageTestScreen::Shown(garage.ui->toastMessage), c.refusal);

        c.setBalance(c.price);
        garage.selection->BuyCar(c.mode);
        EXPECT_EQ(DataManager::GetCar(), "0,3");
        // The balance was exactly the price, so paying leaves 0. A comparison that asked for more
        // than the price would refuse here.
        EXPECT_EQ(c.balance(), 0);
        EXPECT_EQ(c.other(), 500);
        EXPECT_FALSE(Shows(garage.ui->carBuyPanel));
        EXPECT_FALSE(Shows(garage.ui->lockPanel));
        // The labels are compared with the formatted current balances, so a purchase that changed
        // the profile but not the screen would fail.
        EXPECT_EQ(GarageTestScreen::Shown(garage.ui->Rupees),
                  StaticVar::AbbreviateNumber(float(DataManager::GetRupees())));
        EXPECT_EQ(GarageTestScreen::Shown(garage.ui->GoldText),
                  StaticVar::AbbreviateNumber(float(DataManager::GetGold())));
        EXPECT_FALSE(Shows(garage.selection->buy));
        EXPECT_TRUE(Shows(garage.selection->upgarde));
        // Lets the refusal toast run out, so the toast check of the second currency is not met by
        // the one from the first.
        ctx.Seconds(2.1);
    }
}

TEST_F(CarSelectionTest, AStoreThatRefusesPartOfThePurchaseKeepsTheCarUnboughtAndUnpaid) {
    // Refused at the car (0 writes kept) or at the balance (1 kept): either way nothing changes.
    for (const int kept : {0, 1}) {
        for (const std::string_view mode : {MoneyMode::kRupees, MoneyMode::kGold}) {
            SCOPED_TRACE(std::string(mode) + ", refused after " + std::to_string(kept));
            // The set-up below writes to the store as well, so refusal must be off until the
            // purchase itself.
            ctx.Store().SetRefusesWrites(false);
            ctx.Store().DeleteKey(DataManager::kCarKey);
            // Far more than the price in both currencies, so a refusal can come only from the
            // store.
            DataManager::SetRupees(1'000'000);
            DataManager::SetGold(1'000);
            garage.selection->counter = 0;
            StaticVar::carIndex = 0;
            ShowCar(3);
            garage.ui->OpenCarBuyPanel();
            // Armed last, directly before the purchase, so that the count covers the purchase's
            // own writes. With 0 the first write already fails. With 1 the car is accepted and the
            // payment is not, which would give the car away if the two were not treated as one.
            ctx.Store().RefuseWritesAfter(kept);
            garage.selection->BuyCar(mode);
            ctx.Store().SetRefusesWrites(false);
            EXPECT_EQ(DataManager::GetCar(), "0");
            EXPECT_EQ(DataManager::GetRupees(), 1'000'000);
            EXPECT_EQ(DataManager::GetGold(), 1'000);
            // The panel and the buy control stay, so the player can try again.
            EXPECT_TRUE(Shows(garage.ui->carBuyPanel));
            EXPECT_TRUE(Shows(garage.selection->buy));
        }
    }
}

TEST_F(CarSelectionTest, OwnershipSetsTheBuyControlsAndTheInfoLine) {
    garage.Open();
    // Set directly in the profile, and enough for one car, so the purchase further down goes
    // through.
    DataManager::SetRupees(100000);
    ShowCar(12);
    EXPECT_TRUE(Shows(garage.selection->buy));
    EXPECT_FALSE(Shows(garage.selection->upgarde));
    // The line stands for the choice between the two buy buttons while the car is for sale, and
    // turns into a longer notice in a smaller size once it is owned. Text, size and buttons
    // therefore have to change together.
    EXPECT_EQ(garage.ui->carPurchaseInfoText->text, "OR");
    EXPECT_EQ(garage.ui->carPurchaseInfoText->fontSize, 21);
    EXPECT_TRUE(Shows(garage.ui->rupeeCarBuy));
    EXPECT_TRUE(Shows(garage.ui->goldCarBuy));

    garage.selection->BuyCar(MoneyMode::kRupees);
    EXPECT_EQ(DataManager::GetCar(), "0,12");
    EXPECT_FALSE(Shows(garage.selection->buy));
    EXPECT_TRUE(Shows(garage.selection->upgarde));
    EXPECT_EQ(garage.ui->carPurchaseInfoText->text, "You have already purchased this car");
    EXPECT_EQ(garage.ui->carPurchaseInfoText->fontSize, 16);
    EXPECT_FALSE(Shows(garage.ui->rupeeCarBuy));
    EXPECT_FALSE(Shows(garage.ui->goldCarBuy));
    EXPECT_FALSE(Shows(garage.selection->next));  // the shop garage never offers the continue control

    // "0,12" owns neither car 1 nor car 2.
    for (int car : {1, 2}) {
        while (garage.selection->counter > car) garage.selection->SelectPreviousCar();
        EXPECT_TRUE(Shows(garage.selection->buy)) << car;
        EXPECT_TRUE(Shows(garage.ui->lockPanel)) << car;
    }
}

TEST_F(CarSelectionTest, AnOwnedCarIsNeitherBoughtNorPaidForAgain) {
    for (const std::string_view mode : {MoneyMode::kRupees, MoneyMode::kGold}) {
        SCOPED_TRACE(std::string(mode));
        ctx.Store().DeleteKey(DataManager::kCarKey);
        DataManager::SetCar("3");  // appends to the free car 0
        // Both balances would cover the price, so nothing but ownership can stop the purchase.
        DataManager::SetRupees(1'000'000);
        DataManager::SetGold(1'000);
        garage.selection->counter = 0;
        StaticVar::carIndex = 0;
        ShowCar(3);
        // Opened so that the check further down shows BuyCar closing it. Unlike a refusal for lack
        // of money, an owned car leaves nothing to decide.
        garage.ui->OpenCarBuyPanel();
        garage.selection->BuyCar(mode);
        // Not "0,3,3": the id must not be added twice.
        EXPECT_EQ(DataManager::GetCar(), "0,3");
        EXPECT_EQ(DataManager::GetRupees(), 1'000'000);
        EXPECT_EQ(DataManager::GetGold(), 1'000);
        EXPECT_FALSE(Shows(garage.ui->carBuyPanel));
        EXPECT_TRUE(Shows(garage.selection->upgarde));
    }
}

TEST_F(CarSelectionTest, AnUnknownMoneyModeBuysNothingButRefreshesTheBalances) {
    garage.Open();
    ShowCar(2);
    // Changes the profile behind the screen's back, so the label is out of date until something
    // refreshes it. "123.456K" can then only come from the BuyCar call.
    DataManager::SetRupees(123456);
    // Matches neither currency. The mode is plain text, so a wrong value compiles and has to be
    // handled at run time.
    garage.selection->BuyCar("Coins");
    EXPECT_EQ(DataManager::GetCar(), "0");
    EXPECT_EQ(DataManager::GetRupees(), 123456);
    EXPECT_EQ(GarageTestScreen::Shown(garage.ui->Rupees), "123.456K");
    EXPECT_FALSE(Shows(garage.ui->toast));
}

// Runs 3 garages x 2 cars x 2 ownership states, 12 combinations. It uses no fixture because each
// combination makes its own context and screen, so a car bought in one cannot count as owned in
// the next.
TEST(CarSelectionReservedCars, TheFreeRideCarsAreReservedOnlyBeforeACareerDrive) {
    struct Case {
        const char* name;
        bool notInGarage;
        bool freeMode;
        bool reserved;
    };
    const Case cases[] = {{"career pre-drive garage", true, false, true},
                          {"free-ride pre-drive garage", true, true, false},
                          {"shop garage", false, false, false}};
    for (const Case& c : cases) {
        for (int car : {5, 6}) {
            for (bool owned : {false, true}) {
                SCOPED_TRACE(std::string(c.name) + ", car " + std::to_string(car) + (owned ? ", owned" : ""));
                safar::testing::GameTestContext fresh;
                GarageTestScreen screen(fresh);
                // The flags are set after the context is made and before the garage opens, so that
                // the screen is set up under the garage kind being tested.
                StaticVar::notInGarage = c.notInGarage;
                StaticVar::freeMode = c.freeMode;
                if (owned) DataManager::SetCar(std::to_string(car));
                screen.Open();
                while (screen.selection->counter < car) screen.selection->SelectNextCar();

                // Being reserved depends on the kind of garage and not on ownership: the button is
                // locked before a career drive even for an owned car.
                EXPECT_EQ(screen.selection->buyButton->IsInteractable(), !c.reserved);
                // In a garage that does not reserve them, cars 5 and 6 show "-", while the other
                // cars leave the note empty.
                EXPECT_EQ(screen.selection->carType->text, c.reserved ? CarSelection::kFreeRideOnly : "-");
                if (c.reserved) {
                    EXPECT_EQ(screen.selection->carType->color, (engine::Color{1, 0, 0, 1}));
                }
                // Continue is offered for an owned car before a drive, unless it is reserved.
                EXPECT_EQ(GarageTestScreen::IsShown(screen.selection->next),
                          owned && c.notInGarage && !c.reserved);
            }
        }
    }
}

TEST_F(CarSelectionTest, LeavingTheReservedCarsClearsTheNoteAndFreesTheBuyButton) {
    // freeMode is not set, so this is the garage before a career drive, the one kind that reserves
    // cars.
    StaticVar::notInGarage = true;
    garage.Open();
    EXPECT_EQ(garage.selection->carType->text, "");
    // Goes one car past the reserved pair: car 5 turns the note on, car 6 must keep it, and car 7
    // must clear it and free the button again. Stopping at 6 would miss a note that sticks.
    for (int car = 1; car <= 7; ++car) {
        garage.selection->SelectNextCar();
        const bool reserved = car == 5 || car == 6;
        EXPECT_EQ(garage.selection->buyButton->IsInteractable(), !reserved) << car;
        EXPECT_EQ(garage.selection->carType->text.empty(), !reserved) << car;
    }
}

}  // namespace
