// The start trigger with a real car in it: the passenger walks to a standing car at its own pace,
// however many of the car's boxes touch the trigger, and only turns to a moving one.

#include "game/driving/MissionStartManager.h"

#include <gtest/gtest.h>

#include "engine/math/Vectors.h"
#include "game/profile/StaticVar.h"
#include "tests/unit/game/driving/MissionTriggerScene.h"

namespace {

using game::PassengerController;
using game::StaticVar;

// Counts the stays of "Car" colliders reported to its trigger.
class StayCounter final : public engine::Behaviour {
public:
    int stays = 0;
    void OnTriggerStay(engine::Collider& other) override {
        if (other.GetEntity().CompareTag("Car")) ++stays;
    }
};

class MissionStartManagerTest : public ::testing::Test {
protected:
    void StandBehindSeat(float distance) {
        ctx.passenger->GetTransform().SetPosition(ctx.Seat().Position() +
                                                  engine::Vector3(-distance, 0.0f, 0.0f));
    }
    float PassengerToSeat() {
        return engine::Distance(ctx.passenger->GetTransform().Position(), ctx.Seat().Position());
    }

    safar::testing::MissionTriggerScene ctx;
};

TEST_F(MissionStartManagerTest, TheStandingCarIsReachedInHalfASecondAtTenMetresASecond) {
    StandBehindSeat(5.0f);
    auto& start = ctx.MakeTrigger<game::MissionStartManager>("Start", ctx.CarPosition());
    auto& counter = start.GetEntity().AddComponent<StayCounter>();
    ASSERT_EQ(ctx.passenger->passangerSpeed, 10.0f);

    ctx.Seconds(0.3);
    // The car touches the trigger with several boxes, each reported every step.
    ASSERT_GE(ctx.CarBoxes(), 2);
    EXPECT_GE(counter.stays, 2 * 14);
    EXPECT_TRUE(StaticVar::activateMissionPath);
    EXPECT_EQ(ctx.PlayerState(), PassengerController::kWalking);
    EXPECT_NEAR(PassengerToSeat(), 2.0f, 0.25f);

    ctx.Seconds(0.15);
    EXPECT_EQ(ctx.PlayerState(), PassengerController::kWalking);
    ctx.Seconds(0.25);
    EXPECT_EQ(ctx.PlayerState(), PassengerController::kSeated);
    EXPECT_TRUE(StaticVar::passengerSit);
    EXPECT_EQ(ctx.passenger->GetEntity().Parent(), &ctx.Seat().GetEntity());
}

TEST_F(MissionStartManagerTest, BesideAMovingCarThePassengerOnlyTurnsToIt) {
    ctx.driver->velocity = {3.0f, 0.0f, 0.0f};
    ctx.driver->driving = true;
    ctx.Seconds(0.5);
    ctx.passenger->GetTransform().SetPosition(ctx.CarPosition() + engine::Vector3(0.0f, 0.0f, 5.0f));
    const engine::Vector3 before = ctx.passenger->GetTransform().Position();
    ctx.MakeTrigger<game::MissionStartManager>("Start", ctx.CarPosition());

    ctx.Seconds(0.5);
    EXPECT_TRUE(StaticVar::activateMissionPath);
    EXPECT_EQ(ctx.PlayerState(), PassengerController::kStanding);
    EXPECT_EQ(ctx.passenger->GetTransform().Position(), before);
    EXPECT_LT(engine::Angle(ctx.passenger->GetTransform().Forward(), ctx.Seat().Position() - before), 10.0f);

    // Once the car stops, the walk begins.
    ctx.driver->velocity = {};
    ctx.Seconds(0.3);
    EXPECT_EQ(ctx.PlayerState(), PassengerController::kWalking);
    EXPECT_LT(PassengerToSeat(), 4.0f);
}

TEST_F(MissionStartManagerTest, OnlyTheCarsColliderCounts) {
    StandBehindSeat(5.0f);
    ctx.MakeTrigger<game::MissionStartManager>("Start", {60.0f, 1.0f, 0.0f});
    engine::Entity& crate = ctx.Make("Crate");
    crate.GetTransform().SetPosition({60.0f, 1.0f, 0.0f});
    crate.AddComponent<engine::BoxCollider>();
    crate.AddComponent<engine::RigidBody>().SetKinematic(true);
    ctx.Seconds(0.5);
    EXPECT_FALSE(StaticVar::activateMissionPath);
    EXPECT_NEAR(PassengerToSeat(), 5.0f, 1e-3f);
}

}  // namespace
