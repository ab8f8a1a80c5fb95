// The passenger: which one the triggers drive, facing a moving car, taking the seat and settling in
// it, and getting out at the drop point.

#include "game/driving/PassengerController.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/math/Rotation.h"
#include "engine/math/Vectors.h"
#include "game/profile/StaticVar.h"
#include "tests/unit/game/driving/MissionTriggerScene.h"

namespace {

using game::PassengerController;
using game::StaticVar;

// Calls the passenger directly, without a trigger, so each test decides when WalkToward and
// DropPassenger happen. The steps share StaticVar::passengerSit, which turns true only when the
// passenger has settled and false again at the drop.
class PassengerControllerTest : public ::testing::Test {
protected:
    // The passenger stands distance metres behind the seat, on the seat's level.
    void StandBehindSeat(float distance) {
        ctx.passenger->GetTransform().SetPosition(ctx.Seat().Position() +
                                                  engine::Vector3(-distance, 0.0f, 0.0f));
    }
    engine::Transform& Passenger() { return ctx.passenger->GetTransform(); }
    // From 0.1 m the passenger sits down at once, and 0.2 seconds are enough for the settling that
    // follows, so a test continues with a passenger fully in place.
    void Seat() {
        StandBehindSeat(0.1f);
        ctx.passenger->WalkToward(ctx.Seat(), true, true);
        ctx.Seconds(0.2);
    }

    safar::testing::MissionTriggerScene ctx;
};

// The second passenger never takes over, not even after the first is destroyed, because
// registration happens only when a passenger is made. The third finds the place empty and gets it.
TEST_F(PassengerControllerTest, TheFirstLivePassengerIsTheOneDriven) {
    EXPECT_EQ(PassengerController::instance.Get(), ctx.passenger);
    auto& second = ctx.Make("Second").AddComponent<PassengerController>();
    EXPECT_EQ(PassengerController::instance.Get(), ctx.passenger);
    engine::Destroy(ctx.passenger->GetEntity());
    ctx.Frames(1);
    auto& third = ctx.Make("Third").AddComponent<PassengerController>();
    EXPECT_EQ(PassengerController::instance.Get(), &third);
    (void)second;
}

// With both flags false the call only turns the passenger. The position is compared exactly, since
// not even a small step is allowed.
TEST_F(PassengerControllerTest, BesideAMovingCarThePassengerStandsFacingTheSeat) {
    StandBehindSeat(5.0f);
    const engine::Vector3 before = Passenger().Position();
    ctx.passenger->WalkToward(ctx.Seat(), false, false);
    EXPECT_EQ(ctx.PlayerState(), PassengerController::kStanding);
    EXPECT_EQ(Passenger().Position(), before);
    EXPECT_LT(engine::Angle(Passenger().Forward(), ctx.Seat().Position() - before), 0.5f);
}

// Only the static flag is set here and nobody is in the seat, so the flag alone must be enough to
// make WalkToward return without moving or animating the passenger.
TEST_F(PassengerControllerTest, AWalkRequestWhileAPassengerSitsChangesNothing) {
    StandBehindSeat(5.0f);
    StaticVar::passengerSit = true;
    const engine::Vector3 before = Passenger().Position();
    ctx.passenger->WalkToward(ctx.Seat(), true, true);
    EXPECT_EQ(Passenger().Position(), before);
    EXPECT_EQ(ctx.PlayerState(), PassengerController::kStanding);
}

// Sitting has two stages. The call itself attaches the passenger exactly at the seat, and a tenth
// of a second later the seated offset and scale are applied and passengerSit turns true. The waits
// of 0.05 and 0.1 seconds fall on either side of that moment.
TEST_F(PassengerControllerTest, AtTheSeatThePassengerSitsAndSettlesATenthOfASecondLater) {
    StandBehindSeat(0.2f);
    ctx.passenger->WalkToward(ctx.Seat(), true, true);
    EXPECT_EQ(ctx.PlayerState(), PassengerController::kSeated);
    EXPECT_EQ(ctx.passenger->GetEntity().Parent(), &ctx.Seat().GetEntity());
    EXPECT_LT(engine::Distance(Passenger().Position(), ctx.Seat().Position()), 1e-4f);
    EXPECT_LT(engine::Angle(Passenger().Rotation(), ctx.Seat().Rotation()), 0.1f);
    EXPECT_FALSE(StaticVar::passengerSit);

    ctx.Seconds(0.05);
    EXPECT_FALSE(StaticVar::passengerSit);
    ctx.Seconds(0.1);
    EXPECT_TRUE(StaticVar::passengerSit);
    EXPECT_EQ(Passenger().LocalPosition(), PassengerController::kSeatedOffset);
    EXPECT_EQ(Passenger().LocalScale(), engine::Vector3(PassengerController::kSeatedScale));

    // Part of the car now: it goes where the car goes.
    ctx.car->GetTransform().SetPosition(ctx.CarPosition() + engine::Vector3(0.0f, 0.0f, 30.0f));
    EXPECT_LT(engine::Distance(Passenger().Position(),
                               ctx.Seat().TransformPoint(PassengerController::kSeatedOffset)),
              1e-3f);
}

// The drop undoes the parenting and the flag but not the scale: the passenger keeps kSeatedScale
// instead of returning to 1.
TEST_F(PassengerControllerTest, TheDroppedPassengerStandsAtTheDropPointWithItsSeatSize) {
    Seat();
    ASSERT_TRUE(StaticVar::passengerSit);
    engine::Entity& drop = ctx.Make("DropPoint");
    // The quarter turn makes the drop point's rotation differ from the seat's, so a passenger that
    // only copied the position would fail the angle check.
    drop.GetTransform().SetPositionAndRotation({30.0f, 0.0f, 5.0f}, engine::Euler(0.0f, 90.0f, 0.0f));

    ctx.passenger->DropPassenger(drop.GetTransform());
    EXPECT_EQ(ctx.PlayerState(), PassengerController::kStanding);
    EXPECT_EQ(ctx.passenger->GetEntity().Parent(), nullptr);
    EXPECT_LT(engine::Distance(Passenger().Position(), drop.GetTransform().Position()), 1e-4f);
    EXPECT_LT(engine::Angle(Passenger().Rotation(), drop.GetTransform().Rotation()), 0.1f);
    // The world scale is compared, because leaving the seat changes the parent and the size on
    // screen must stay the same.
    EXPECT_LT(engine::Distance(Passenger().LossyScale(), engine::Vector3(PassengerController::kSeatedScale)),
              1e-4f);
    EXPECT_FALSE(StaticVar::passengerSit);

    // Moving the car 30 m shows that the passenger is really detached: a leftover link to the seat
    // would drag it along.
    ctx.car->GetTransform().SetPosition(ctx.CarPosition() + engine::Vector3(0.0f, 0.0f, 30.0f));
    ctx.Frames(2);
    EXPECT_LT(engine::Distance(Passenger().Position(), drop.GetTransform().Position()), 1e-4f);
}

TEST_F(PassengerControllerTest, APassengerDroppedBeforeSettlingStaysDropped) {
    StandBehindSeat(0.2f);
    ctx.passenger->WalkToward(ctx.Seat(), true, true);
    engine::Entity& drop = ctx.Make("DropPoint");
    drop.GetTransform().SetPosition({30.0f, 0.0f, 5.0f});
    ctx.passenger->DropPassenger(drop.GetTransform());
    ctx.Seconds(0.3);
    EXPECT_FALSE(StaticVar::passengerSit);
    EXPECT_EQ(ctx.passenger->GetEntity().Parent(), nullptr);
    EXPECT_EQ(Passenger().LocalScale(), engine::Vector3(1.0f));
}

}  // namespace
