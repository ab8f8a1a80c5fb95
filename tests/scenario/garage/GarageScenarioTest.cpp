// The garage scene run headless from the main menu and used through its controls: browsing, buying,
// the reserved cars, upgrades, the lock, toasts, the gift video, continue, home and the settings
// panel's mirrors on a spawned car.

#include <filesystem>
#include <fstream>
#include <functional>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/prefs/SqlitePrefStore.h"
#include "engine/ui/Button.h"
#include "game/garage/CarUpgradeID.h"
#include "game/garage/GarageUIManager.h"
#include "game/profile/DataManager.h"
#include "game/profile/PlayerPrefX.h"
#include "game/services/AdManager.h"
#include "packages/gameservices/CloudDatabase.h"
#include "packages/vehicle/CarCatalogue.h"
#include "packages/vehicle/VehicleSpawner.h"
#include "tests/scenario/garage/GarageScenarioContext.h"

namespace {

using game::BuildIndex;
using game::DataManager;
using game::StaticVar;
using safar::testing::GarageScenarioContext;
using Kind = GarageScenarioContext::Kind;

// Expected balances go through the same formatter the game offers, so 100000 is compared as
// "100K". Shortened text can hide small differences, so tests that need the exact amount also read
// it from the store or from DataManager.
std::string Abbreviated(std::int32_t amount) {
    return StaticVar::AbbreviateNumber(float(amount));
}
// These are the shipped prices, loaded once per process. They do not follow a change of the
// context's content folder, so the test that writes its own garage.json compares with literal
// numbers instead.
const game::GarageContent& Prices() {
    return GarageScenarioContext::Prices();
}

// Suits tests that need a single run. googletest builds a new fixture, and with it a new context,
// for each test and each clock.
class GarageScenario : public ::testing::TestWithParam<safar::testing::ScenarioClock> {
protected:
    // Built before the test body runs. The constructor resets the profile for a new run, so the
    // balances a body sets with DataManager come after that reset and before the garage opens.
    GarageScenarioContext ctx{GetParam()};
};

// Tests that open the garage more than once, each visit a fresh run on the clock of the parameter.
class GarageScenarioKinds : public ::testing::TestWithParam<safar::testing::ScenarioClock> {};

// Follows one purchase and one upgrade through three places that must agree: the garage's balance
// text, the menu's balance text and the stored keys.
TEST_P(GarageScenario, FromTheMenuBuyCarThreeUpgradeItsSpeedAndComeHomeToTheLowerBalance) {
    DataManager::SetRupees(100000);
    ctx.OpenGarage();
    EXPECT_EQ(ctx.Shown("RupeeText"), "100K");
    ctx.BrowseTo(3);
    ctx.Click("BuyButton");
    ctx.Click("RupeeCarBuy");
    ctx.Click("UpgradeButton");
    ctx.Click("SpeedRupeesButton");
    // Two charges are expected: the price of car 3 and the first of its speed steps, at index 0.
    // Both come from the shipped content, so a price change there does not break the test.
    const std::int32_t left = 100000 - Prices().carPriceInRupees[3] - Prices().CP[3].speedUpgradePrice[0];
    EXPECT_EQ(ctx.Shown("RupeeText"), Abbreviated(left));

    ctx.Click("HomeButton");
    ASSERT_TRUE(ctx.WaitForScene(BuildIndex::kMainMenu));
    ctx.Frames(2);
    EXPECT_EQ(ctx.Shown("RupeeText"), Abbreviated(left));  // the menu's balance
    // Car 0 is in the list without having been bought, and the new id is appended after a comma.
    EXPECT_EQ(ctx.Store().GetString(DataManager::kCarKey), "0,3");
    EXPECT_EQ(ctx.Store().GetInt(DataManager::kRupeesKey), left);
    const auto speed = game::PlayerPrefX::GetIntArray(DataManager::kSpeedKey);
    const auto counters = game::PlayerPrefX::GetIntArray(DataManager::kSpeedCounterKey);
    // One entry per car. The sizes are asserted rather than expected because the lines below index
    // into the arrays, which must not happen on a short one.
    ASSERT_EQ(speed.size(), 18u);
    ASSERT_EQ(counters.size(), 18u);
    // A speed step adds 15 to the car's default speed and takes its counter down by one, from 5 to
    // 4. Car 0 is checked too, to show that the step changed the chosen car's entry and left a
    // neighbour alone.
    EXPECT_EQ(speed[3], DataManager::kDefaultSpeed[3] + 15);
    EXPECT_EQ(counters[3], 4);
    EXPECT_EQ(speed[0], DataManager::kDefaultSpeed[0]);
    EXPECT_EQ(counters[0], 5);
}

TEST_P(GarageScenario, GoingHomeWritesTheCloudCopyForASignedInPlayer) {
    ctx.Client();
    DataManager::SetRupees(20000);
    ctx.OpenGarage();
    // Sign-in finishes some frames after the garage opens, so the test waits for the flag before
    // it allows uploads and buys anything.
    ASSERT_TRUE(ctx.RunUntil([] { return StaticVar::isLoging; }));
    ctx.Settle();
    StaticVar::canUpload = true;
    ctx.BrowseTo(1);
    ctx.Click("BuyButton");
    ctx.Click("RupeeCarBuy");
    const std::int32_t left = 20000 - Prices().carPriceInRupees[1];
    ctx.Click("HomeButton");
    // The upload has no fixed duration, so the cloud is polled until a saved game with data
    // appears. The emptiness checks come before the index and the data, because early polls may
    // find no contents or no record yet.
    ASSERT_TRUE(ctx.RunUntil([&] {
        const auto contents = gameservices::CloudDatabase::ReadContents(ctx.TemporaryCloud());
        return contents && !contents->savedGames.empty() && !contents->savedGames[0].data.empty();
    }));
    const auto contents = gameservices::CloudDatabase::ReadContents(ctx.TemporaryCloud());
    const std::string record(contents->savedGames[0].data.begin(), contents->savedGames[0].data.end());
    // The balance is looked up together with the bars around it. Without them a balance of 5000
    // would also be found inside 15000.
    EXPECT_NE(record.find("|" + std::to_string(left) + "|"), std::string::npos) << record;
    EXPECT_TRUE(ctx.WaitForScene(BuildIndex::kMainMenu));
}

TEST_P(GarageScenario, ExitQuitsTheGameThroughTheGameManager) {
    ctx.OpenGarage();
    // Asserted first, because a quit request already pending would let the final check pass
    // without the button doing anything.
    ASSERT_FALSE(engine::Application::IsQuitRequested());
    ctx.Click("ExitButton");
    EXPECT_TRUE(engine::Application::IsQuitRequested());
}

TEST_P(GarageScenario, BrowsingStopsAtCarOneAndCarEighteen) {
    ctx.OpenGarage();
    // Car 0 is on show when the garage opens, so this click has nowhere to go and must not wrap
    // round to the last car.
    ctx.Click("PreviousCarButton");
    EXPECT_EQ(ctx.Shown("CarName"), "CAR 1");
    EXPECT_TRUE(ctx.Catalogue().cars[0]->ActiveSelf());
    // Index 17 is 17 clicks away from car 0. The eighteenth must leave the browser where it is,
    // neither wrapping to car 0 nor running past the array.
    ctx.BrowseTo(18);  // one click past the last car
    EXPECT_EQ(ctx.Shown("CarName"), "CAR 18");
    EXPECT_EQ(StaticVar::carIndex, 17);
    EXPECT_EQ(ctx.Shown("CarPriceRupees"), Abbreviated(Prices().carPriceInRupees[17]));
    EXPECT_EQ(ctx.Shown("CarPriceGold"), Abbreviated(Prices().carPriceInGold[17]));
    // Checks every entry, since a car left active after browsing would stand in the same place as
    // the chosen one.
    for (int car = 0; car < 18; ++car)
        EXPECT_EQ(ctx.Catalogue().cars[std::size_t(car)]->ActiveSelf(), car == 17);
    // Again one click more than the 17 needed, this time against the lower end.
    ctx.ClickTimes("PreviousCarButton", 18);
    EXPECT_EQ(ctx.Shown("CarName"), "CAR 1");
    EXPECT_TRUE(ctx.Catalogue().cars[0]->ActiveSelf());
}

TEST_P(GarageScenario, TheGarageOpensOnCarZeroWhateverWasChosenBefore) {
    ctx.OpenGarage(Kind::CareerDrive);
    ctx.BrowseTo(3);
    ctx.Click("HomeButton");
    ASSERT_TRUE(ctx.WaitForScene(BuildIndex::kMainMenu));
    ctx.Frames(2);
    EXPECT_EQ(StaticVar::carIndex, 3);  // the choice lives on in the run
    ctx.Click("GarageButton");
    ASSERT_TRUE(ctx.WaitForScene(BuildIndex::kGarage));
    ctx.Frames(1);
    // Opening the garage sets the shared index back to 0, although the value 3 outlived the trip
    // through the menu. The name and the prices below must follow the index rather than the
    // earlier choice.
    EXPECT_EQ(StaticVar::carIndex, 0);
    EXPECT_EQ(ctx.Shown("CarName"), "CAR 1");
    EXPECT_EQ(ctx.Shown("CarPriceRupees"), "0");
    EXPECT_EQ(ctx.Shown("SpeedPriceRupees"), Abbreviated(Prices().CP[0].speedUpgradePrice[0]));
}

TEST_P(GarageScenario, ExactlyThePriceBuysACarAndOneLessShowsTheToast) {
    // Function pointers carry the currency, so one loop body checks both ways of paying. The
    // setter and the getter of a row must belong to the same balance.
    struct Case {
        const char* name;
        int car;
        const char* button;
        bool (*setBalance)(std::int32_t);
        std::int32_t (*balance)();
        std::int32_t price;
        const char* refusal;
    };
    // The two rows buy different cars, as a car bought in the first pass no longer offers its buy
    // control in the second.
    const Case cases[] = {{"rupees", 1, "RupeeCarBuy", &DataManager::SetRupees, &DataManager::GetRupees,
                           Prices().carPriceInRupees[1], "You don't have enough rupees"},
                          {"gold", 2, "GoldCarBuy", &DataManager::SetGold, &DataManager::GetGold,
                           Prices().carPriceInGold[2], "You don't have enough gold"}};
    ctx.OpenGarage();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // BrowseTo counts from car 0. The second pass starts on car 1, where the first one ended,
        // so the browser is wound back first; clicks beyond car 0 have no effect.
        ctx.ClickTimes("PreviousCarButton", 2);
        ctx.BrowseTo(c.car);
        ctx.Click("BuyButton");
        ASSERT_TRUE(ctx.IsShown("CarBuyPanel"));
        EXPECT_EQ(ctx.Shown("PurchaseInfoText"), "OR");
        // One below the price must be refused and the exact price accepted, which pins the
        // comparison at the boundary. The panel stays open after the refusal, so the second
        // attempt needs no new click on BuyButton.
        c.setBalance(c.price - 1);
        ctx.Click(c.button);
        EXPECT_EQ(ctx.Shown("ToastMessage"), c.refusal);
        EXPECT_TRUE(ctx.IsShown("CarBuyPanel"));
        EXPECT_FALSE(DataManager::IsInIdList(DataManager::GetCar(), c.car));

        c.setBalance(c.price);
        ctx.Click(c.button);
        EXPECT_TRUE(DataManager::IsInIdList(DataManager::GetCar(), c.car));
        EXPECT_EQ(c.balance(), 0);
        EXPECT_FALSE(ctx.IsShown("CarBuyPanel"));
        EXPECT_FALSE(ctx.IsShown("BuyControl"));
        EXPECT_TRUE(ctx.IsShown("UpgradeButton"));
        // Outlasts the toast of the refusal. Otherwise its end could hide the toast that the gold
        // pass raises.
        ctx.Seconds(2.1);
    }
    EXPECT_EQ(DataManager::GetCar(), "0,1,2");
}

// The car-buy panel opened on a car anyone may buy, then the browse step taken to a free-ride car
// with the panel still open (a wide screen used to leave the browse buttons uncovered beside it): its
// buy buttons refuse what the garage before a career drive keeps back.
TEST_P(GarageScenarioKinds, TheBuyButtonsRefuseAFreeRideCarBeforeACareerDrive) {
    // The context comes before the balances because its constructor starts a new run. Both
    // balances are large, so a refusal cannot be put down to a lack of money.
    GarageScenarioContext run{GetParam()};
    DataManager::SetRupees(1000000);
    DataManager::SetGold(100000);
    run.OpenGarage(Kind::CareerDrive);
    run.BrowseTo(4);
    run.Click("BuyButton");
    ASSERT_TRUE(run.IsShown("CarBuyPanel"));
    for (int car : {5, 6}) {
        SCOPED_TRACE(car);
        // Press reaches the button although the open panel lies over it; Click would land on the
        // panel and leave the index at 4.
        run.Press("NextCarButton");  // as a click beside the panel would
        ASSERT_EQ(StaticVar::carIndex, car);
        for (const char* buy : {"RupeeCarBuy", "GoldCarBuy"}) {
            // The panel may hide a buy button for a reserved car. A hidden button counts as a
            // refusal as well, so the test goes by the owned list and the balances, not by how the
            // purchase was stopped.
            if (run.IsShown(buy)) run.Click(buy);
        }
        EXPECT_FALSE(DataManager::IsInIdList(DataManager::GetCar(), car));
    }
    EXPECT_EQ(DataManager::GetRupees(), 1000000);
    EXPECT_EQ(DataManager::GetGold(), 100000);
}

TEST_P(GarageScenarioKinds, TheFreeRideCarsAreKeptBackOnlyInTheGarageBeforeACareerDrive) {
    struct Case {
        const char* name;
        Kind kind;
        bool reserved;
        bool continueOffered;  // for an owned car that is not kept back
    };
    // The rows separate two rules: cars are held back before a career drive, and Continue is
    // offered before either kind of drive but not in the shop.
    const Case cases[] = {{"career drive", Kind::CareerDrive, true, true},
                          {"free-ride drive", Kind::FreeRideDrive, false, true},
                          {"shop", Kind::Shop, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Constructed inside the loop, so each row's run is torn down before the next begins and
        // the profile is reset for each row.
        GarageScenarioContext run{GetParam()};
        DataManager::SetCar("5");
        // Exactly the price of car 6, so where the purchase fails the reservation is the cause,
        // not the balance.
        DataManager::SetRupees(Prices().carPriceInRupees[6]);
        run.OpenGarage(c.kind);

        run.BrowseTo(5);  // owned
        EXPECT_EQ(run.Shown("CarType"), c.reserved ? game::CarSelection::kFreeRideOnly : "");
        // Car 5 is owned in every row, so Continue is missing either because the garage is the
        // shop or because the car is held back.
        EXPECT_EQ(run.IsShown("ContinueButton"), c.continueOffered && !c.reserved);

        run.Click("NextCarButton");  // car 6, not owned
        run.Click("BuyButton");
        EXPECT_EQ(run.IsShown("CarBuyPanel"), !c.reserved);
        if (!c.reserved) run.Click("RupeeCarBuy");
        EXPECT_EQ(DataManager::IsInIdList(DataManager::GetCar(), 6), !c.reserved);

        // The browse button is free again in every row: the purchase closed the panel, or the
        // panel did not open at all.
        run.Click("NextCarButton");  // car 7 is anyone's
        EXPECT_EQ(run.Shown("CarType"), "");
        EXPECT_TRUE(run.TextOf("CarType").text.empty());
        EXPECT_TRUE(run.Named("BuyButton")->GetComponent<engine::Button>()->IsInteractable());
    }
}

TEST_P(GarageScenarioKinds, ContinueLeadsToTheMissionMenuInCareerAndToTheChosenMapInFreeRide) {
    // Pairs each garage before a drive with the scene its Continue button loads. The free-ride
    // target is the map that OpenGarage stored before loading the garage.
    const std::pair<Kind, int> cases[] = {{Kind::CareerDrive, BuildIndex::kMissionMenu},
                                          {Kind::FreeRideDrive, BuildIndex::kFreeRideCoast}};
    for (const auto& [kind, scene] : cases) {
        GarageScenarioContext run{GetParam()};
        run.OpenGarage(kind);
        ASSERT_TRUE(run.IsShown("ContinueButton"));
        run.BrowseTo(1);
        EXPECT_FALSE(run.IsShown("ContinueButton")) << "car 1 is not owned";
        // Continue is hidden on a car that is not owned, so the test steps back to car 0 before
        // clicking it. Index 0 is then what the next scene receives.
        run.Click("PreviousCarButton");
        run.Click("ContinueButton");
        EXPECT_TRUE(run.WaitForScene(scene)) << scene;
        EXPECT_EQ(StaticVar::carIndex, 0);
    }
}

TEST_P(GarageScenario, FourSpeedStepsThenTheFifthIsRefused) {
    DataManager::SetRupees(1000000);
    ctx.OpenGarage();
    ctx.Click("UpgradeButton");
    EXPECT_EQ(ctx.Shown("SpeedText"), "100");
    // Four steps of 15 take car 0 from 100 through 115, 130 and 145 to 160, and both level texts
    // count the steps taken.
    ctx.ClickTimes("SpeedRupeesButton", 4);
    EXPECT_EQ(ctx.Shown("SpeedText"), "160");
    EXPECT_EQ(ctx.Shown("SpeedLevelText0"), "4");
    EXPECT_EQ(ctx.Shown("SpeedLevelText1"), "4");
    EXPECT_EQ(ctx.Shown("FuelLevelText0"), "0");
    const auto& steps = Prices().CP[0].speedUpgradePrice;
    const std::int32_t left = 1000000 - (steps[0] + steps[1] + steps[2] + steps[3]);
    EXPECT_EQ(DataManager::GetRupees(), left);
    // With no fifth price to show, the text keeps the price of the fourth step.
    EXPECT_EQ(ctx.Shown("SpeedPriceRupees"), Abbreviated(steps[3]));

    // The fifth step is tried in both currencies. Speed and rupees must both stay put, so the
    // refusal also has to come before any charge.
    ctx.Click("SpeedRupeesButton");
    ctx.Click("SpeedGoldButton");
    EXPECT_EQ(DataManager::GetSpeed()[0], 160);
    EXPECT_EQ(DataManager::GetRupees(), left);
    // The limit belongs to one upgrade: speed is used up while fuel, still at level 0, can be
    // bought.
    EXPECT_FALSE(ctx.Named("SpeedRupeesButton")->GetComponent<engine::Button>()->IsInteractable());
    EXPECT_TRUE(ctx.Named("FuelRupeesButton")->GetComponent<engine::Button>()->IsInteractable());
}

// The gold price is the rupee price divided by 100 with the remainder dropped: 150 gives 1, 99
// gives 0 and 2550 gives 25.
TEST_P(GarageScenario, AStepOf150RupeesCostsOneGoldAndOneOf99CostsNone) {
    // A garage whose car 0 has those two steps first.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("safar-garage-content-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    // The context reads its content from a single folder, so the unchanged cars.json has to stand
    // beside the altered prices.
    std::filesystem::copy_file(GarageScenarioContext::ShippedContent() / "cars.json", folder / "cars.json",
                               std::filesystem::copy_options::overwrite_existing);
    std::ifstream shipped(GarageScenarioContext::ShippedContent() / "garage.json");
    nlohmann::json prices = nlohmann::json::parse(shipped);
    prices["cars"][0]["speedUpgradePrice"] = {150, 99, 2550, 4000};
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the garage reads it.
    std::ofstream(folder / "garage.json") << prices.dump();
    // Must be set before OpenGarage, which starts the game on this content.
    ctx.content = folder;

    DataManager::SetGold(1);
    DataManager::SetRupees(0);
    ctx.OpenGarage();
    ctx.Click("UpgradeButton");
    EXPECT_EQ(ctx.Shown("SpeedPriceRupees"), "150");
    EXPECT_EQ(ctx.Shown("SpeedPriceGold"), "1");
    // The one gold coin pays for the first step. The second costs 0 gold and goes through on an
    // empty balance, giving 100 + 15 + 15 = 130. The third costs 25 and is refused.
    ctx.Click("SpeedGoldButton");
    EXPECT_EQ(DataManager::GetGold(), 0);
    EXPECT_EQ(ctx.Shown("SpeedPriceGold"), "0");
    ctx.Click("SpeedGoldButton");
    EXPECT_EQ(DataManager::GetGold(), 0);
    EXPECT_EQ(ctx.Shown("SpeedText"), "130");
    EXPECT_EQ(ctx.Shown("SpeedPriceRupees"), "2.55K");
    EXPECT_EQ(ctx.Shown("SpeedPriceGold"), "25");
    ctx.Click("SpeedGoldButton");
    EXPECT_EQ(ctx.Shown("ToastMessage"), "You don't have enough gold");
    std::filesystem::remove_all(folder);
}

TEST_P(GarageScenario, TheLockTakesTheClicksOfTheUpgradesUntilTheCarIsBought) {
    // Just enough for the car and its first speed step. The zero balance at the end therefore
    // shows that each was charged once and that the click on the lock cost nothing.
    DataManager::SetRupees(Prices().carPriceInRupees[1] + Prices().CP[1].speedUpgradePrice[0]);
    ctx.OpenGarage();
    ctx.Click("UpgradeButton");
    EXPECT_FALSE(ctx.IsShown("LockPanel"));
    ctx.Click("NextCarButton");  // beside the open panel
    EXPECT_EQ(ctx.Shown("CarNameUpgrade"), "CAR 2");
    EXPECT_TRUE(ctx.IsShown("LockPanel"));
    ctx.Click("SpeedRupeesButton");  // lands on the lock
    // A counter of 5 means that no step has been taken, so the click did not get through the lock.
    EXPECT_EQ(DataManager::GetSpeedCounter()[1], 5);

    ctx.Click("CloseUpgradeButton");
    ctx.Click("BuyButton");
    ctx.Click("RupeeCarBuy");
    EXPECT_FALSE(ctx.IsShown("LockPanel"));
    ctx.Click("UpgradeButton");
    ctx.Click("SpeedRupeesButton");
    EXPECT_EQ(DataManager::GetSpeedCounter()[1], 4);
    EXPECT_EQ(DataManager::GetRupees(), 0);
}

TEST_P(GarageScenario, TwoRefusalsASecondApartShareTheToast) {
    ctx.OpenGarage();
    ctx.BrowseTo(1);
    ctx.Click("BuyButton");
    ctx.Click("RupeeCarBuy");
    EXPECT_EQ(ctx.Shown("ToastMessage"), "You don't have enough rupees");
    // The first toast appears at about 0 s and the second at 1 s. At 1.9 s the panel is still up;
    // at 2.1 s it is gone, though the second message has been shown for only about 1.1 s.
    ctx.Seconds(1.0);
    ctx.Click("GoldCarBuy");
    EXPECT_EQ(ctx.Shown("ToastMessage"), "You don't have enough gold");
    ctx.Seconds(0.9);
    EXPECT_TRUE(ctx.IsShown("Toast"));
    ctx.Seconds(0.2);
    EXPECT_FALSE(ctx.IsShown("Toast")) << "the first toast's end hides the panel";
}

TEST_P(GarageScenario, TheGiftVideoShowsTheGaragesToastAndRefreshesItsBalances) {
    ctx.OpenGarage();
    // The ad loads in the background, and the manager may not exist yet on early frames, so the
    // pointer is tested before it is used.
    ASSERT_TRUE(ctx.RunUntil(
        [] { return game::AdManager::Instance && game::AdManager::Instance->rewardedAd->IsLoaded(); }));
    StaticVar::fuelReward = true;  // left from a drive: the garage's button clears it
    ctx.Click("RewardVideoButton");
    EXPECT_EQ(StaticVar::showAdRewardToast, 1);
    EXPECT_FALSE(StaticVar::fuelReward);
    ASSERT_TRUE(ctx.RunUntil([&] { return ctx.IsShown("Toast"); }));
    // A gift is paid in gold or in coins. A positive gold amount decides which one the message
    // names, and the expected text is built by the same rule.
    const std::string gift = StaticVar::goldReward > 0 ? std::to_string(StaticVar::goldReward) + " Gold"
                                                       : std::to_string(StaticVar::coinReward) + " Coins";
    EXPECT_EQ(ctx.Shown("ToastMessage"), "Congratulations you won " + gift);
    // The balance texts must match the stored values while the garage stays open, without a visit
    // to another scene.
    EXPECT_EQ(ctx.Shown("RupeeText"), Abbreviated(DataManager::GetRupees()));
    EXPECT_EQ(ctx.Shown("GoldText"), Abbreviated(DataManager::GetGold()));
    EXPECT_GT(DataManager::GetRupees() + DataManager::GetGold(), 0);
    ctx.Seconds(2.1);
    EXPECT_FALSE(ctx.IsShown("Toast"));
}

// The car-buy panel is a dialog: the top bar and the browse buttons beside it take no click while it
// is open (a wide screen leaves them uncovered).
TEST_P(GarageScenario, TheCarBuyPanelTakesTheClicksBesideItAndTheMirrorToggleReachesTheNextCarSpawned) {
    ctx.OpenGarage();
    ctx.BrowseTo(4);
    ctx.Click("BuyButton");
    // All three clicks should be swallowed by the dialog; the checks after the loop show that
    // neither the settings panel opened nor the car changed.
    for (const char* beside : {"SettingsButton", "NextCarButton", "PreviousCarButton"}) ctx.Click(beside);
    EXPECT_TRUE(ctx.IsShown("CarBuyPanel"));
    EXPECT_FALSE(ctx.IsShown("SettingPanel"));
    EXPECT_EQ(StaticVar::carIndex, 4);
    ctx.Click("CloseCarBuyButton");
    ctx.Click("SettingsButton");
    ASSERT_TRUE(ctx.IsShown("MirrorToggle"));
    // The test compares before and after instead of assuming which way the toggle starts.
    const std::int32_t before = DataManager::GetMirror();
    ctx.Click("MirrorToggle");
    const std::int32_t after = DataManager::GetMirror();
    ASSERT_NE(after, before);

    // The car as the drive control will spawn it: the selected one, with its garage values.
    std::string error;
    // The spawner gets its own catalogue, read from the shipped cars.json, so the check covers
    // what passes through the profile and StaticVar rather than objects of the garage scene.
    auto catalogue =
        vehicle::CarCatalogue::Load((GarageScenarioContext::ShippedContent() / "cars.json").string(), error);
    ASSERT_TRUE(catalogue) << error;
    auto& spawner = ctx.Make("Spawner").AddComponent<vehicle::VehicleSpawner>();
    spawner.vehicles = game::CarUpgradeID::Upgradable(catalogue->Templates());
    spawner.selectedIndex = StaticVar::carIndex;
    engine::Entity* car = spawner.Spawn({0.0f, 0.0f, 30.0f}, engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
    ASSERT_NE(car, nullptr);
    ctx.Frames(1);
    const auto& upgrades = *car->GetComponent<game::CarUpgradeID>();
    EXPECT_EQ(upgrades.carUpgradeValues.carID, 4);
    // Asserted because the loop below would pass without checking anything if the car had no
    // mirrors.
    ASSERT_EQ(upgrades.carMirrors.size(), 2u);
    for (const auto& mirror : upgrades.carMirrors) EXPECT_EQ(mirror->ActiveSelf(), after != 0);
    // No speed step was bought for car 4, so the spawned car must drive at its default top speed.
    EXPECT_FLOAT_EQ(car->GetComponent<vehicle::VehicleController>()->TopSpeed(),
                    float(DataManager::kDefaultSpeed[4]));
}

// googletest combines suites and parameters when it initialises, so this line also covers the
// GarageScenario test defined further down.
INSTANTIATE_TEST_SUITE_P(Clocks, GarageScenario, safar::testing::BothClocks(), safar::testing::ClockName);
INSTANTIATE_TEST_SUITE_P(Clocks, GarageScenarioKinds, safar::testing::BothClocks(),
                         safar::testing::ClockName);

}  // namespace

// The same visit on the game's real store: prefs.db, read back by a fresh store as a later run would.
class GarageOnPrefsDbScenario : public ::testing::TestWithParam<safar::testing::ScenarioClock> {};

TEST_P(GarageOnPrefsDbScenario, BoughtCarAndSpeedStepAreInPrefsDbAfterComingHome) {
    const auto folder =
        std::filesystem::temp_directory_path() / ("safar-garage-" + std::to_string(::getpid()));
    // Clears what an earlier process with the same id may have left, since an old database would
    // bring its own cars and balance.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::string path = (folder / engine::SqlitePrefStore::kFileName).string();
    // Declared outside the block because the reopened store is checked against it after the run
    // has ended.
    std::int32_t left = 0;
    {
        GarageScenarioContext ctx{GetParam()};
        auto store = engine::SqlitePrefStore::Open(path);
        ASSERT_TRUE(store);
        // The current store is a plain pointer and the test keeps ownership. It is switched before
        // the balance is set, so that everything from SetRupees onwards is written to the
        // database.
        engine::PrefStore::SetCurrent(store.get());
        DataManager::SetRupees(100000);
        ctx.OpenGarage();
        ctx.BrowseTo(3);
        ctx.Click("BuyButton");
        ctx.Click("RupeeCarBuy");
        ctx.Click("UpgradeButton");
        ctx.Click("SpeedRupeesButton");
        ctx.Click("HomeButton");
        ASSERT_TRUE(ctx.WaitForScene(BuildIndex::kMainMenu));
        ctx.Frames(2);
        left = 100000 - Prices().carPriceInRupees[3] - Prices().CP[3].speedUpgradePrice[0];
        EXPECT_EQ(ctx.Shown("RupeeText"), Abbreviated(left));
        // The database store is declared after the context and so is destroyed first. Pointing
        // back to the context's own store keeps the context's teardown from using a destroyed one.
        engine::PrefStore::SetCurrent(&ctx.Store());
    }
    // The first store was closed at the end of the block, so the values read here come from the
    // file and not from its memory.
    auto reopened = engine::SqlitePrefStore::Open(path);
    ASSERT_TRUE(reopened);
    // PlayerPrefX takes a key and no store, so the reopened one must be made current before the
    // arrays are read.
    engine::PrefStore::SetCurrent(reopened.get());
    EXPECT_EQ(reopened->GetString(DataManager::kCarKey), "0,3");
    EXPECT_EQ(reopened->GetInt(DataManager::kRupeesKey), left);
    const auto speed = game::PlayerPrefX::GetIntArray(DataManager::kSpeedKey);
    const auto counters = game::PlayerPrefX::GetIntArray(DataManager::kSpeedCounterKey);
    ASSERT_EQ(speed.size(), 18u);
    EXPECT_EQ(speed[3], DataManager::kDefaultSpeed[3] + 15);
    EXPECT_EQ(counters[3], 4);
    // The order matters: the current pointer is cleared before its store is destroyed, and the
    // store is closed before its folder is removed.
    engine::PrefStore::SetCurrent(nullptr);
    reopened.reset();
    std::filesystem::remove_all(folder);
}

INSTANTIATE_TEST_SUITE_P(Clocks, GarageOnPrefsDbScenario, safar::testing::BothClocks(),
                         safar::testing::ClockName);

namespace {

// Looking round the car on show: the show camera orbits the car by a drag of the pointer away from the
// controls and by the controller's right stick, always at the same distance, never under the floor.
TEST_P(GarageScenario, TheShowCameraIsDraggedOrSteeredRoundTheCar) {
    ctx.OpenGarage();
    engine::Entity* camera = ctx.Named("GarageCamera");
    engine::Entity* showPoint = ctx.Named("ShowPoint");
    ASSERT_NE(camera, nullptr);
    ASSERT_NE(showPoint, nullptr);
    const engine::Vector3 centre = showPoint->GetTransform().Position();
    // The starting distance is the radius that every later position is measured against.
    const float distance = glm::distance(camera->GetTransform().Position(), centre);
    engine::Input& input = engine::Input::Current();

    // Both ways of steering go through the same checks: step feeds the input before each frame,
    // and end lets go of it.
    struct Move {
        const char* name;
        std::function<void(int frame)> step;  // one frame of the player's input
        std::function<void()> end;
    };
    const Move moves[] = {
        {"a drag to the right over the empty middle of the screen",
         [&](int frame) {
             // The pointer is placed before the button goes down, so the drag begins over the
             // empty middle. It then moves 12 pixels a frame, reaching x = 1048 at frame 29.
             if (frame == 0) {
                 input.MovePointer({700.0f, 500.0f});
                 input.PressPointerButton(0);
             }
             input.MovePointer({700.0f + 12.0f * float(frame), 500.0f});
         },
         [&] { input.ReleasePointerButton(0); }},
        {"the right stick held to the right",
         [&](int frame) {
             // The axis keeps its value between frames, so setting it once holds the stick until
             // end puts it back to 0.
             if (frame == 0) {
                 input.SetControllerConnected(true);
                 input.SetControllerAxis(engine::ControllerAxis::RightX, 1.0f);
             }
         },
         [&] { input.SetControllerAxis(engine::ControllerAxis::RightX, 0.0f); }},
    };
    for (const Move& move : moves) {
        SCOPED_TRACE(move.name);
        const engine::Vector3 before = camera->GetTransform().Position();
        for (int frame = 0; frame < 30; ++frame) {
            move.step(frame);
            ctx.Frames(1);
        }
        move.end();
        // One frame takes in the release before the resting position is recorded.
        ctx.Frames(1);
        const engine::Vector3 after = camera->GetTransform().Position();
        EXPECT_GT(glm::distance(after, before), 1.0f) << "the camera went round";
        EXPECT_NEAR(glm::distance(after, centre), distance, 0.01f);
        // Still looking at the car.
        EXPECT_GT(glm::dot(camera->GetTransform().Forward(), glm::normalize(centre - after)), 0.999f);
        // Ten frames without input must leave the position exactly equal, so the orbit may not
        // glide on after the release.
        ctx.Frames(10);
        EXPECT_EQ(camera->GetTransform().Position(), after) << "let go, it stays";
    }
    // The stick pushed up as far as it goes lowers the view, which stops just above the floor.
    input.SetControllerAxis(engine::ControllerAxis::RightY, 1.0f);
    ctx.Seconds(3.0);
    input.SetControllerAxis(engine::ControllerAxis::RightY, 0.0f);
    // The show point's height serves as the floor here: however long the stick is held, the camera
    // must end above it.
    EXPECT_GT(camera->GetTransform().Position().y, centre.y);
    input.SetControllerConnected(false);
}

}  // namespace
