// The garage screen: price and level displays, the lock, the panels, the toasts and the screen's
// buttons that reach the run state.

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "game/garage/GarageUIManager.h"
#include "game/profile/DataManager.h"
#include "game/profile/StaticVar.h"
#include "tests/unit/game/garage/GarageTestScreen.h"

namespace {

using game::DataManager;
using game::GarageUIManager;
using game::StaticVar;
using safar::testing::GarageTestScreen;

// Runs routines for others, as the ad manager does.
class Runner final : public engine::Behaviour {};

class GarageUIManagerTest : public ::testing::Test {
protected:
    // Changes the profile alone; the tests then call SpeedUpdateSprites to bring the screen in
    // line with it.
    void SetCounter(int car, std::int32_t value) {
        auto counters = DataManager::GetSpeedCounter();
        counters[std::size_t(car)] = value;
        DataManager::SetSpeedCounter(counters);
    }
    // Returns a list so that one comparison with vector<bool>(2, x) checks the number of buttons
    // as well as their state.
    std::vector<bool> SpeedButtonsUsable() const {
        std::vector<bool> usable;
        for (const auto& button : garage.ui->speedButton) usable.push_back(button->IsInteractable());
        return usable;
    }

    // Declared before garage, which is built from it and must be destroyed before it.
    safar::testing::GameTestContext ctx;
    GarageTestScreen garage{ctx};
};

TEST_F(GarageUIManagerTest, PricesAreAbbreviatedAndTheGoldPriceDropsTheFraction) {
    garage.Open();
    // 2550 / 100 is 25.5, and the half is dropped rather than rounded up.
    garage.ui->SpeedUpdateSprites(2550);
    EXPECT_EQ(GarageTestScreen::Shown(garage.ui->speedPriceRupees), "2.55K");
    EXPECT_EQ(GarageTestScreen::Shown(garage.ui->speedPriceGold), "25");

    // A car's gold price is shown as passed in. The hundredth rule of the upgrades would have made
    // 9000 of these 900000 rupees.
    garage.ui->CarPriceText(900000, 900);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(GarageTestScreen::Shown(garage.ui->carPriceTextRupees[i]), "900K");
        EXPECT_EQ(GarageTestScreen::Shown(garage.ui->carPriceTextGold[i]), "900");
    }
}

TEST_F(GarageUIManagerTest, APricePlaceMissingOneOfItsTwoTextsIsSkipped) {
    garage.Open();
    // Place 1 keeps its rupee text but loses its gold text. It is then skipped as a whole, so the
    // rupee text also stays at the old price.
    garage.ui->carPriceTextGold[1].Reset();
    garage.ui->carPriceTextRupees.emplace_back();  // a third place with no texts at all
    garage.ui->CarPriceText(15000, 15);
    EXPECT_EQ(GarageTestScreen::Shown(garage.ui->carPriceTextRupees[0]), "15K");
    EXPECT_EQ(GarageTestScreen::Shown(garage.ui->carPriceTextRupees[1]), "10K");  // car 0's, from the opening
}

TEST_F(GarageUIManagerTest, LevelTextsAndButtonsFollowTheStepCounter) {
    struct Case {
        std::int32_t counter;
        const char* levelShown;  // in both places
        bool buttonsUsable;
    };
    // The level shown is 5 minus the counter, and at 1 the buttons lock because no step is left.
    // The damaged counters come right after that row, so they also show that locked buttons are
    // released again.
    const Case cases[] = {{5, "0", true},
                          {4, "1", true},
                          {3, "2", true},
                          {2, "3", true},
                          {1, "4", false},
                          // a damaged counter leaves the texts as they were and the buttons usable
                          {0, "-", true},
                          {9, "-", true},
                          {-3, "-", true}};
    // Car 4: the profile heals an array whose car-0 entry is 0, so damage shows only past car 0.
    StaticVar::carIndex = 4;
    for (const Case& c : cases) {
        SCOPED_TRACE("counter " + std::to_string(c.counter));
        // Without this reset, a text left alone could not be told from one written again with the
        // same level.
        for (const auto& text : garage.ui->speedUpradeCounter) text->text = "-";
        SetCounter(4, c.counter);
        garage.ui->SpeedUpdateSprites(1000);
        EXPECT_EQ(GarageTestScreen::Shown(garage.ui->speedUpradeCounter[0]), c.levelShown);
        EXPECT_EQ(GarageTestScreen::Shown(garage.ui->speedUpradeCounter[1]), c.levelShown);
        EXPECT_EQ(SpeedButtonsUsable(), std::vector<bool>(2, c.buttonsUsable));
    }
}

TEST_F(GarageUIManagerTest, AllSpeedStepsBoughtLocksOnlyTheSpeedButtons) {
    garage.Open();
    // Set after the garage has opened, so the buttons were usable until the update below reads the
    // new counter.
    SetCounter(0, 1);
    garage.ui->SpeedUpdateSprites(4000);
    // The nitro and fuel counters are still 5, so these updates must leave their buttons usable
    // and their level at 0.
    garage.ui->NitroUpdateSprites(1200);
    garage.ui->FuelUpdateSprites(1100);
    EXPECT_EQ(SpeedButtonsUsable(), std::vector<bool>(2, false));
    for (const auto& button : garage.ui->nitroButton) EXPECT_TRUE(button->IsInteractable());
    for (const auto& button : garage.ui->fuelButton) EXPECT_TRUE(button->IsInteractable());
    EXPECT_EQ(GarageTestScreen::Shown(garage.ui->nitroUpradeCounter[1]), "0");
}

TEST_F(GarageUIManagerTest, PerformanceShowsTheSelectedCarsValuesAndName) {
    auto speed = DataManager::GetSpeed();
    speed[4] = 195;
    DataManager::SetSpeed(speed);
    StaticVar::carIndex = 4;
    // The garage is never opened here, so this one speed update has to redraw the fuel and nitro
    // values and the car's name too.
    garage.ui->SpeedUpdateSprites(1000);
    EXPECT_EQ(GarageTestScreen::Shown(garage.ui->speedText), "195");
    EXPECT_EQ(GarageTestScreen::Shown(garage.ui->fuelText), "65");
    EXPECT_EQ(GarageTestScreen::Shown(garage.ui->nitroText), "100");
    EXPECT_FLOAT_EQ(garage.ui->speed->Value(), 195.0f);
    EXPECT_FLOAT_EQ(garage.ui->fuel->Value(), 65.0f);
    EXPECT_FLOAT_EQ(garage.ui->nitro->Value(), 100.0f);
    // The name counts from one, so index 4 reads as car 5.
    for (const auto& name : garage.ui->CarNames) EXPECT_EQ(GarageTestScreen::Shown(name), "CAR 5");
}

TEST_F(GarageUIManagerTest, TheLockCoversTheUpgradesOfACarNotOwned) {
    garage.Open();
    EXPECT_FALSE(GarageTestScreen::IsShown(garage.ui->lockPanel));  // car 0 is owned from the start
    // Changing the selection does not move the lock by itself in this test; the check is called
    // again after each change of car or ownership.
    StaticVar::carIndex = 12;
    garage.ui->CheckIfCarIsUnlockedForUpgrade();
    EXPECT_TRUE(GarageTestScreen::IsShown(garage.ui->lockPanel));
    DataManager::SetCar("12");
    garage.ui->CheckIfCarIsUnlockedForUpgrade();
    EXPECT_FALSE(GarageTestScreen::IsShown(garage.ui->lockPanel));
    StaticVar::carIndex = 1;  // "12" does not own car 1
    garage.ui->CheckIfCarIsUnlockedForUpgrade();
    EXPECT_TRUE(GarageTestScreen::IsShown(garage.ui->lockPanel));
}

// Runs each opening call from the worst starting point, with all three panels already showing.
TEST_F(GarageUIManagerTest, OpeningAPanelClosesTheOtherTwo) {
    struct Case {
        const char* name;
        void (*open)(GarageUIManager&);
        const char* shown;
    };
    const Case cases[] = {{"upgrade", [](GarageUIManager& ui) { ui.OpenUpgradePanel(); }, "UpgradePanel"},
                          {"car buy", [](GarageUIManager& ui) { ui.OpenCarBuyPanel(); }, "CarBuyPanel"},
                          {"settings", [](GarageUIManager& ui) { ui.OpenSettingPanel(); }, "SettingPanel"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Shown by hand before each case, so a panel found hidden afterwards was closed by the
        // call under test.
        for (auto* panel : {&garage.ui->upgradePanel, &garage.ui->carBuyPanel, &garage.ui->settingPanel})
            (*panel)->SetActive(true);
        c.open(*garage.ui);
        // Exactly one name matches c.shown, so this asks for that panel to be shown and for the
        // other two to be hidden.
        for (auto* panel : {&garage.ui->upgradePanel, &garage.ui->carBuyPanel, &garage.ui->settingPanel})
            EXPECT_EQ(GarageTestScreen::IsShown(*panel), (*panel)->Name() == c.shown) << (*panel)->Name();
    }
    // The settings panel is still open from the last case.
    garage.ui->CloseSettingPanel();
    garage.ui->upgradePanel->SetActive(true);
    garage.ui->CloseCarBuyPanel();  // closing hides only its own panel
    EXPECT_TRUE(GarageTestScreen::IsShown(garage.ui->upgradePanel));
    garage.ui->CloseUpgradePanel();
    EXPECT_FALSE(GarageTestScreen::IsShown(garage.ui->upgradePanel));
}

TEST_F(GarageUIManagerTest, TwoToastsOverlapAndTheFirstEndHidesThePanel) {
    garage.Open();
    garage.ui->StartRoutine(garage.ui->ShowToast("first", 2.0f));
    // No frame has passed since StartRoutine, so the routine has to show the panel at once, before
    // its first wait.
    EXPECT_TRUE(GarageTestScreen::IsShown(garage.ui->toast));
    EXPECT_EQ(GarageTestScreen::Shown(garage.ui->toastMessage), "first");
    ctx.Seconds(1.0);
    garage.ui->StartRoutine(garage.ui->ShowToast("second", 2.0f));
    EXPECT_EQ(GarageTestScreen::Shown(garage.ui->toastMessage), "second");
    ctx.Seconds(0.9);
    EXPECT_TRUE(GarageTestScreen::IsShown(garage.ui->toast));
    ctx.Seconds(0.2);  // the first toast's two seconds are over, one second into the second
    EXPECT_FALSE(GarageTestScreen::IsShown(garage.ui->toast));
    // Shown again by hand, because the panel is already hidden and the second routine's own hiding
    // would otherwise leave no trace.
    garage.ui->toast->SetActive(true);
    ctx.Seconds(1.0);  // the second toast's end hides it again
    EXPECT_FALSE(GarageTestScreen::IsShown(garage.ui->toast));
}

TEST_F(GarageUIManagerTest, GiftToastNamesTheCurrencyAndTheAmountInFull) {
    struct Case {
        std::int32_t gold;
        std::int32_t coins;
        const char* message;
    };
    // The reward that is not zero decides the wording. Amounts are written in full, so 1000 must
    // not turn into 1K as it would in a price.
    const Case cases[] = {{5, 0, "Congratulations you won 5 Gold"},
                          {0, 1000, "Congratulations you won 1000 Coins"},
                          {0, 5000, "Congratulations you won 5000 Coins"}};
    garage.Open();
    for (const Case& c : cases) {
        // Both rewards are set each time, since they are static and the 5 gold of the first case
        // would otherwise still be there in the second.
        StaticVar::goldReward = c.gold;
        StaticVar::coinReward = c.coins;
        // The test credits the coins itself; the toast is expected to redraw the rupee text from
        // the new balance.
        DataManager::SetRupees(DataManager::GetRupees() + c.coins);
        garage.ui->StartRoutine(garage.ui->ShowToastForCoins(2.0f));
        EXPECT_TRUE(GarageTestScreen::IsShown(garage.ui->toast));
        EXPECT_EQ(GarageTestScreen::Shown(garage.ui->toastMessage), c.message);
        EXPECT_EQ(GarageTestScreen::Shown(garage.ui->Rupees),
                  StaticVar::AbbreviateNumber(float(DataManager::GetRupees())));
        // Waits out the two-second toast, so the next case starts with the panel hidden.
        ctx.Seconds(2.1);
        EXPECT_FALSE(GarageTestScreen::IsShown(garage.ui->toast));
    }
}

TEST_F(GarageUIManagerTest, AToastRunByAnotherObjectEndsQuietlyOnceTheGarageIsGone) {
    // The ad manager runs the gift toast and outlives the garage's scene.
    engine::Entity& survivor = ctx.Make("AdManager");
    auto& runner = survivor.AddComponent<Runner>();
    garage.Open();
    // The routine belongs to the runner but works on the garage's toast, so destroying the garage
    // does not stop it.
    runner.StartRoutine(garage.ui->ShowToastForCoins(2.0f));
    engine::Destroy(garage.ui->GetEntity());
    engine::Destroy(*garage.ui->toast);
    // Goes well past the toast's two seconds, so the routine has to wake up after both the screen
    // and its panel are gone.
    ctx.Seconds(3.0);
    EXPECT_FALSE(GarageUIManager::Instance);
    // The routine has to finish, not stay waiting on the runner for a panel that no longer exists.
    EXPECT_FALSE(survivor.HasRoutines());
}

TEST_F(GarageUIManagerTest, RewardButtonMarksTheGiftAsTheGaragesAndClearsTheOtherRewards) {
    StaticVar::showAdRewardToast = 0;
    // All set to the opposite of what is expected, so the checks below can pass only if ShowAd
    // changes them.
    StaticVar::fuelReward = StaticVar::tollReward = StaticVar::doubleReward = true;
    garage.ui->ShowAd();  // no ad manager here: only the flags change
    EXPECT_EQ(StaticVar::showAdRewardToast, 1);
    EXPECT_FALSE(StaticVar::fuelReward);
    EXPECT_FALSE(StaticVar::tollReward);
    EXPECT_FALSE(StaticVar::doubleReward);

    garage.ui->GoingToHomeScene();
    EXPECT_TRUE(StaticVar::backToHome);
}

TEST_F(GarageUIManagerTest, TheFirstLiveScreenIsTheInstanceUntilItIsDestroyed) {
    // Made while the first screen is alive, so it must not take over Instance.
    auto& later = ctx.Make("Later").AddComponent<GarageUIManager>();
    EXPECT_EQ(GarageUIManager::Instance.Get(), garage.ui);
    engine::Destroy(garage.ui->GetEntity());
    // Gives the destroyed screen a frame to be gone before the next one is made.
    ctx.Frames(1);
    auto& next = ctx.Make("Next").AddComponent<GarageUIManager>();
    // The place goes to the screen made after it fell free. The one called later is still alive
    // but does not move up into it.
    EXPECT_EQ(GarageUIManager::Instance.Get(), &next);
    (void)later;
}

}  // namespace
