// Fuel stations: the refuel menu for a vehicle standing still inside, once per visit, re-armed two
// seconds after the vehicle has driven out; the first vehicle inside is the one that counts.

#include "game/driving/FuelStation.h"

#include <gtest/gtest.h>

#include "tests/unit/game/driving/FacilityScene.h"

namespace {

using game::FuelStation;
using safar::testing::FacilityScene;

constexpr float kStationDepth = 10.0f;  // m along the road, z from -5 to 5

class FuelStationTest : public ::testing::Test {
protected:
    FuelStationTest() : station(ctx.Trigger("FuelStation", 0.0f, kStationDepth).AddComponent<FuelStation>()) {
        ctx.Frames(1);
    }

    bool MenuShown() const { return ctx.Shown(ctx.hud->RefuelMenu); }
    void In(vehicle::VehicleController& vehicle, float z = 0.0f) {
        FacilityScene::Place(vehicle, z);
        ctx.Seconds(0.1);
    }
    void Out(vehicle::VehicleController& vehicle) {
        FacilityScene::Place(vehicle, FacilityScene::kFarAway);
        ctx.Seconds(0.1);
    }

    FacilityScene ctx;
    FuelStation& station;
};

TEST_F(FuelStationTest, ACarRollingThroughGetsNoMenuAndStoppingInsideOpensItOnce) {
    ctx.PlaceCar(-12.0f);
    ctx.car->GetEntity().GetComponent<engine::RigidBody>()->SetVelocity({0.0f, 0.0f, 30.0f / 3.6f});
    bool wasInside = false;
    for (int frame = 0; frame < 120 && ctx.car->GetTransform().Position().z < 12.0f; ++frame) {
        ctx.Frames(1);
        if (station.targetVehicle) {
            wasInside = true;
            ASSERT_GT(ctx.car->Speed(), 20.0f);
        }
        ASSERT_FALSE(MenuShown()) << "frame " << frame;
    }
    EXPECT_TRUE(wasInside) << "the car rolled through the station";

    ctx.PlaceCar(-8.0f);  // rolls back in, and brakes to a stop inside
    ctx.car->Input().brake = 1.0f;
    ctx.Seconds(3.0);
    ASSERT_LE(ctx.car->Speed(), 1.0f);
    ASSERT_EQ(station.targetVehicle.Get(), ctx.car);
    EXPECT_TRUE(MenuShown());
    EXPECT_TRUE(station.fuelMenuCheck);

    ctx.hud->CloseRefuelMenu();
    ctx.Seconds(3.0);
    EXPECT_FALSE(MenuShown()) << "once per visit: waiting inside does not bring it back";
}

TEST_F(FuelStationTest, DrivingOutClosesTheMenuAndTheStationOffersItAgainTwoSecondsLater) {
    // Out and back in 0.6 s: no menu until the two seconds since leaving are over, then it opens
    // at the next contact. Out for longer: at once.
    for (const float awaySeconds : {0.6f, 2.5f}) {
        SCOPED_TRACE(awaySeconds);
        In(*ctx.car);
        ASSERT_TRUE(MenuShown());
        Out(*ctx.car);  // 0.1 s
        EXPECT_FALSE(MenuShown());
        EXPECT_FALSE(station.targetVehicle);
        ctx.Seconds(awaySeconds - 0.2);
        In(*ctx.car);  // 0.1 s
        if (awaySeconds < 2.0f) {
            EXPECT_FALSE(MenuShown());
            ctx.Seconds(1.9 - awaySeconds);
            EXPECT_FALSE(MenuShown()) << "1.9 s after leaving";
            ctx.Seconds(0.2);
        }
        EXPECT_TRUE(MenuShown());
        Out(*ctx.car);
        ctx.Seconds(2.0);
    }
}

TEST_F(FuelStationTest, ASecondVehicleDoesNotReplaceTheTargetButItsLeavingClosesTheMenu) {
    vehicle::VehicleController& other = ctx.Car("OtherCar", 30.0f);
    ctx.car->GetEntity().GetComponent<engine::RigidBody>()->SetVelocity({0.0f, 0.0f, 30.0f / 3.6f});
    In(*ctx.car, -2.0f);
    ASSERT_EQ(station.targetVehicle.Get(), ctx.car);
    ASSERT_FALSE(MenuShown()) << "still moving";

    In(other, 3.5f);  // stands still, but the station waits for its target
    EXPECT_EQ(station.targetVehicle.Get(), ctx.car);
    EXPECT_FALSE(MenuShown());

    ctx.car->GetEntity().GetComponent<engine::RigidBody>()->SetVelocity({});
    ctx.Seconds(0.1);
    ASSERT_TRUE(MenuShown());

    Out(other);
    EXPECT_FALSE(MenuShown()) << "any vehicle leaving closes the menu";
    // The target was cleared; the car still inside is taken again at its next contact, and gets
    // the menu once the station has re-armed.
    EXPECT_EQ(station.targetVehicle.Get(), ctx.car);
    ctx.Seconds(1.8);
    EXPECT_FALSE(MenuShown());
    ctx.Seconds(0.2);
    EXPECT_TRUE(MenuShown());
}

TEST_F(FuelStationTest, ACarHalfOutOfTheStationHasNotLeft) {
    In(*ctx.car);
    ASSERT_TRUE(MenuShown());
    ctx.hud->CloseRefuelMenu();
    // Only the long lower box still reaches into the station; the cabin is out.
    ctx.PlaceCar(-kStationDepth / 2 - 0.35f * ctx.CarLength());
    ctx.Seconds(3.0);
    EXPECT_EQ(station.targetVehicle.Get(), ctx.car);
    EXPECT_TRUE(station.fuelMenuCheck);
    EXPECT_FALSE(MenuShown()) << "the menu of this visit has been offered already";
    Out(*ctx.car);
    EXPECT_FALSE(station.targetVehicle);
    ctx.Seconds(2.0);
    EXPECT_FALSE(station.fuelMenuCheck);
}

}  // namespace
