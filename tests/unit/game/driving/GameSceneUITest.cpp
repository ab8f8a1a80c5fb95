// The driving HUD: paid and advertised refuels, the empty-tank prompt, the win panel, the pause, the
// reward choice of a rewarded video and the toast.

#include <gtest/gtest.h>

#include "engine/core/ClockStop.h"
#include "engine/core/Time.h"
#include "engine/math/Colors.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/UiBuilder.h"
#include "game/driving/GameSceneUI.h"
#include "game/profile/DataManager.h"
#include "game/profile/StaticVar.h"
#include "packages/vehicle/CarBuilder.h"
#include "packages/vehicle/VehicleController.h"
#include "packages/vehicle/VehicleSpawner.h"
#include "tests/support/GameTestContext.h"

namespace {

using game::DataManager;
using game::GameSceneUI;
using game::StaticVar;

// Drives the HUD by calling its methods directly and reading back what they leave behind: panel
// visibility, texts, the vehicle's fuel, the rupee balance, the time scale and the reward flags.
// The fixture sets up a car on flat ground as the player's vehicle and wires a GameSceneUI to
// panels made by hand, since no HUD builder runs here. Effects that need time, such as the
// empty-tank prompt and the toast, are reached by stepping frames or seconds through ctx; the
// others are checked straight after the call.
class GameSceneUITest : public ::testing::Test {
protected:
    GameSceneUITest() {
        engine::Entity& ground = ctx.Make("Ground");
        // The box is 2 m high and centred at y = -1, so its top lies at y = 0, just under the car
        // placed at 0.6.
        ground.AddComponent<engine::BoxCollider>(engine::Vector3(200.0f, 2.0f, 200.0f));
        ground.GetTransform().SetPosition({0.0f, -1.0f, 0.0f});

        engine::Entity& car = vehicle::CarBuilder::BuildChassis(ctx.Scene(), "PlayerCar", {});
        car.GetTransform().SetPosition({0.0f, 0.6f, 0.0f});
        vehicle = car.GetComponent<vehicle::VehicleController>();
        // The car is registered as the player's vehicle before the HUD exists and before the first
        // frame, so the HUD has a vehicle to read from the start.
        vehicle::VehicleSpawner::SetPlayerVehicle(vehicle);

        engine::Entity& canvas = engine::UiBuilder::MakeCanvas(ctx.Scene(), "HUD", {1920.0f, 1080.0f});
        hud = &ctx.Make("GameSceneUI").AddComponent<GameSceneUI>();
        hud->settingPanel = &ctx.Make("SettingPanel", &canvas);
        hud->settingPanel->AddComponent<engine::ClockStop>();  // as the HUD builder makes it
        hud->winPanel = &ctx.Make("WinPanel", &canvas);
        hud->laserShowPanel = &ctx.Make("LaserShowPanel", &canvas);
        hud->RefuelMenu = &ctx.Make("RefuelMenu", &canvas);
        hud->toastPanel = &ctx.Make("Toast", &canvas);
        hud->winAmountText = &engine::UiBuilder::MakeText(*hud->winPanel, "WinAmount", {}, "", 40);
        hud->nextButton = &engine::UiBuilder::MakeButton(*hud->winPanel, "NextButton", {}, "NEXT");
        hud->toastMessage = &engine::UiBuilder::MakeText(*hud->toastPanel, "Message", {}, "", 40);
        // Every panel starts hidden, so a panel found shown later was opened by the call under
        // test. The frame after the loop runs with all fields wired; a field the tests use must be
        // set before it.
        for (engine::Entity* panel : {hud->settingPanel.Get(), hud->winPanel.Get(), hud->laserShowPanel.Get(),
                                      hud->RefuelMenu.Get(), hud->toastPanel.Get()})
            panel->SetActive(false);
        ctx.Frames(1);
    }
    // The time scale is static and outlives the fixture. Without this, a pause that failed to end
    // would leave the clock stopped for the tests that follow.
    ~GameSceneUITest() override { engine::Time::SetTimeScale(1.0f); }

    // Reads the panel's own active flag and dereferences it unchecked, so it is meant for panels
    // the constructor has wired.
    bool Shown(const engine::Ref<engine::Entity>& panel) { return panel->ActiveSelf(); }

    safar::testing::GameTestContext ctx;
    // Both pointers are borrowed from entities in the scene of ctx; the fixture does not delete
    // them.
    vehicle::VehicleController* vehicle = nullptr;
    GameSceneUI* hud = nullptr;
};

TEST_F(GameSceneUITest, ThePaidRefuelNeedsAThousandRupees) {
    struct Case {
        std::int32_t rupees;
        std::int32_t rupeesAfter;
        // Decides two checks: a refuel fills the tank and closes the menu, a refusal keeps the 3
        // units of fuel and leaves the menu open.
        bool filled;
        const char* toast;
    };
    // The cases sit around the price: 999 is one short and stays untouched, 1000 is just enough
    // and leaves 0, and 4200 leaves 3200.
    for (const Case& c : {Case{999, 999, false, "You don't have enough rupees"},
                          Case{1000, 0, true, "Your vehicle is successfully refueled"},
                          Case{4200, 3200, true, "Your vehicle is successfully refueled"}}) {
        SCOPED_TRACE(c.rupees);
        DataManager::SetRupees(c.rupees);
        vehicle->SetFuel(3.0f);
        hud->OpenRefuelMenu();
        hud->FuelReward();
        ctx.Frames(1);
        EXPECT_EQ(DataManager::GetRupees(), c.rupeesAfter);
        EXPECT_FLOAT_EQ(vehicle->Fuel(), c.filled ? vehicle->FuelCapacity() : 3.0f);
        EXPECT_EQ(Shown(hud->RefuelMenu), !c.filled);
        EXPECT_TRUE(Shown(hud->toastPanel));
        EXPECT_EQ(hud->toastMessage->text, c.toast);
        // Outlasts the toast, so the next case starts with the toast hidden and must show its own.
        ctx.Seconds(2.1);
        EXPECT_FALSE(Shown(hud->toastPanel));
    }
}

TEST_F(GameSceneUITest, TheAdvertisedRefuelFillsTheTankForNothing) {
    // 10 rupees would not cover the paid refuel, so a full tank and an unchanged balance show that
    // this path neither checks nor charges the price.
    DataManager::SetRupees(10);
    vehicle->SetFuel(0.5f);
    hud->OpenRefuelMenu();
    hud->FuelRewardByAd();
    EXPECT_EQ(DataManager::GetRupees(), 10);
    EXPECT_FLOAT_EQ(vehicle->Fuel(), vehicle->FuelCapacity());
    EXPECT_FALSE(Shown(hud->RefuelMenu));
}

TEST_F(GameSceneUITest, AnEmptyTankOpensTheRefuelMenuOnlyTheFirstTime) {
    // The prompt already comes at 1.0, before the tank is quite empty.
    vehicle->SetFuel(1.0f);
    ctx.Frames(1);
    EXPECT_TRUE(Shown(hud->RefuelMenu));
    EXPECT_TRUE(hud->refuelAsked);
    hud->FuelRewardByAd();
    // Emptier than the first time, yet the menu stays closed for two frames: refilling the tank
    // does not bring the prompt back.
    vehicle->SetFuel(0.0f);
    ctx.Frames(2);
    EXPECT_FALSE(Shown(hud->RefuelMenu));
}

TEST_F(GameSceneUITest, TheWinPanelShowsTheAmountInGreenAndDecidesNext) {
    hud->EnableWinpanel(1200, false);
    EXPECT_TRUE(Shown(hud->winPanel));
    EXPECT_EQ(hud->winAmountText->text, "1200");
    EXPECT_TRUE(hud->winAmountText->richText);
    EXPECT_EQ(hud->winAmountText->color, engine::kColorGreen);
    EXPECT_FALSE(hud->nextButton->IsInteractable());
    // Called again while the panel is still open; the flag must enable the button that the first
    // call left disabled.
    hud->EnableWinpanel(4000, true);
    EXPECT_TRUE(hud->nextButton->IsInteractable());
}

TEST_F(GameSceneUITest, TheSettingsPanelIsThePause) {
    hud->OpenSettingPanel();
    EXPECT_TRUE(Shown(hud->settingPanel));
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.0f);
    EXPECT_FLOAT_EQ(vehicle->IdleVolume(), 0.0f);
    // Frames still run during the pause, but 30 of them must add nothing at all to game time,
    // hence the exact comparison. One frame after closing is enough to move it again.
    const double before = engine::Time::ElapsedPrecise();
    ctx.Frames(30);
    EXPECT_DOUBLE_EQ(engine::Time::ElapsedPrecise(), before);
    hud->CloseSettingPanel();
    EXPECT_FALSE(Shown(hud->settingPanel));
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
    ctx.Frames(1);
    EXPECT_GT(engine::Time::ElapsedPrecise(), before);
}

TEST_F(GameSceneUITest, ShowAdChoosesOneRewardAndLeavesThemForAnUnknownText) {
    struct Case {
        const char* type;
        bool doubleReward, fuelReward, tollReward;
    };
    // The flags are static and carry over from case to case, so the order of the list matters.
    // Starting with doubleReward set shows that "Toll" clears it; "somethingElse" then has to keep
    // the fuelReward chosen by the case before it.
    StaticVar::doubleReward = true;
    for (const Case& c : {Case{"Toll", false, false, true}, Case{"RefuelReward", false, true, false},
                          Case{"somethingElse", false, true, false}, Case{"", false, true, false},
                          Case{"DoubleReward", true, false, false}}) {
        SCOPED_TRACE(c.type);
        hud->ShowAd(c.type);
        EXPECT_EQ(StaticVar::doubleReward, c.doubleReward);
        EXPECT_EQ(StaticVar::fuelReward, c.fuelReward);
        EXPECT_EQ(StaticVar::tollReward, c.tollReward);
    }
}

TEST_F(GameSceneUITest, ATwoSecondToastLastsTwoSecondsOfGameTime) {
    GameSceneUI::StartToast(*hud, "hello");
    ctx.Frames(1);
    EXPECT_TRUE(Shown(hud->toastPanel));
    EXPECT_EQ(hud->toastMessage->text, "hello");
    // One frame plus 1.9 s is still inside the two seconds; another 0.2 s makes about 2.1 s and is
    // past them.
    ctx.Seconds(1.9);
    EXPECT_TRUE(Shown(hud->toastPanel));
    ctx.Seconds(0.2);
    EXPECT_FALSE(Shown(hud->toastPanel));
}

}  // namespace
