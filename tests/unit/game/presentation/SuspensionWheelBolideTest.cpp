/*
 * Runs the component in a small scene at a chosen frame rate and checks the transforms it leaves
 * behind. Corners builds the car and wires the references; a test then disturbs a part, runs
 * frames and compares. A carrier takes its wheel's position, while a front part turns by a share
 * of the angle still to go. The frame rate sets that share, so the expected angles hold only for
 * the rate given.
 */
#include "game/presentation/SuspensionWheelBolide.h"

#include <cmath>

#include <gtest/gtest.h>

#include "engine/math/Rotation.h"
#include "engine/math/Vectors.h"
#include "tests/unit/game/presentation/PresentationScene.h"

namespace {

using engine::Quaternion;
using engine::Vector3;
using game::SuspensionWheelBolide;
using safar::testing::PresentationScene;

// Four wheels at the corners of a car, a carrier beside each, and a reference point inboard on the
// front wheels' axles, so the front parts want to face out along the axle: a yaw of -90 on the left.
struct Corners {
    explicit Corners(PresentationScene& scene) {
        bolide = &scene.Make("Car").AddComponent<SuspensionWheelBolide>();
        // The order is front left, front right, rear left, rear right, and the tests index wheels
        // and carriers by it.
        const Vector3 at[4] = {
            {-0.8f, 0.3f, 1.3f}, {0.8f, 0.3f, 1.3f}, {-0.8f, 0.3f, -1.3f}, {0.8f, 0.3f, -1.3f}};
        for (int i = 0; i < 4; ++i) {
            wheels[i] = &scene.Make("Wheel");
            wheels[i]->GetTransform().SetPosition(at[i]);
            carriers[i] = &scene.Make("Carrier");
            carriers[i]->GetTransform().SetPosition(at[i] + Vector3(0.0f, 0.2f, 0.0f));
        }
        for (int i = 0; i < 2; ++i) {
            // As a child of its wheel, the left point stands at x = -0.8 + 0.15 = -0.65. From
            // there to the part at -0.8 the direction is -x, a yaw of -90; the right side mirrors
            // it to +90.
            looks[i] = &scene.Make("WheelLook", wheels[i]);
            looks[i]->GetTransform().SetLocalPosition({i == 0 ? 0.15f : -0.15f, 0.0f, 0.0f});
        }
        for (std::size_t i = 0; i < 4; ++i) {
            bolide->Wheel(i) = wheels[i];
            bolide->Carrier(i) = carriers[i];
        }
        bolide->wheelLook_FL = looks[0];
        bolide->wheelLook_FR = looks[1];
        bolide->susLook_FL = carriers[0];
        bolide->susLook_FR = carriers[1];
    }

    SuspensionWheelBolide* bolide = nullptr;
    engine::Entity* wheels[4] = {};
    engine::Entity* carriers[4] = {};
    engine::Entity* looks[2] = {};
};

// The angle is unsigned, so a turn of 36 degrees reads the same on both sides; checks that depend
// on the side compare with an Euler rotation.
float TurnedDegrees(const engine::Entity& part) {
    return engine::Angle(part.GetTransform().Rotation(), engine::kQuaternionIdentity);
}

TEST(SuspensionWheelBolideTest, CarriersSitOnTheirWheelsAndOnlyTheFrontOnesTurn) {
    PresentationScene scene(60.0);
    Corners car(scene);
    // These changes probe what is copied: the carrier must keep its own scale, ignore the wheel's
    // 40 degree roll and follow the lowered wheel from 0.3 to 0.2.
    car.carriers[2]->GetTransform().SetLocalScale({1.0f, 2.0f, 1.0f});
    car.wheels[2]->GetTransform().SetRotation(engine::Euler(0.0f, 0.0f, 40.0f));  // a spinning wheel
    car.wheels[3]->GetTransform().Translate({0.0f, -0.1f, 0.0f});                 // a drooping wheel
    scene.Frames(1);
    for (int i = 0; i < 4; ++i) {
        EXPECT_LT(engine::Distance(car.carriers[i]->GetTransform().Position(),
                                   car.wheels[i]->GetTransform().Position()),
                  1e-5f);
    }
    EXPECT_EQ(car.carriers[2]->GetTransform().Rotation(), engine::kQuaternionIdentity);
    EXPECT_EQ(car.carriers[3]->GetTransform().Rotation(), engine::kQuaternionIdentity);
    EXPECT_EQ(car.carriers[2]->GetTransform().LocalScale(), Vector3(1.0f, 2.0f, 1.0f));
    EXPECT_GT(TurnedDegrees(*car.carriers[0]), 1.0f);
    EXPECT_GT(TurnedDegrees(*car.carriers[1]), 1.0f);
}

TEST(SuspensionWheelBolideTest, AtFiftyFramesASecondAFrontPartCoversFortyPercentOfTheRemainingTurn) {
    PresentationScene scene(50.0);
    Corners car(scene);
    scene.Frames(1);
    // In a frame of 0.02 s the part covers 0.4 * 90 = 36 degrees and leaves 54. The next frame
    // leaves 54 * 0.6 = 32.4, so it then stands at 57.6.
    EXPECT_NEAR(TurnedDegrees(*car.carriers[0]), 36.0f, 0.01f);
    scene.Frames(1);
    EXPECT_NEAR(TurnedDegrees(*car.carriers[0]), 90.0f - 54.0f * 0.6f, 0.01f);
    // Facing out along the axle, from the reference point toward the part.
    scene.Frames(60);
    EXPECT_LT(engine::Angle(car.carriers[0]->GetTransform().Rotation(), engine::Euler(0.0f, -90.0f, 0.0f)),
              0.01f);
    EXPECT_LT(engine::Angle(car.carriers[1]->GetTransform().Rotation(), engine::Euler(0.0f, 90.0f, 0.0f)),
              0.01f);
    // This field holds a rotation, and it ends on the right part's target of +90, not on the
    // left's -90.
    EXPECT_LT(engine::Angle(car.bolide->lastPos, engine::Euler(0.0f, 90.0f, 0.0f)), 0.01f);
}

TEST(SuspensionWheelBolideTest, AFrameOfAtLeastAFiftiethOfASecondTimesTheRateTurnsAllTheWay) {
    // Covering 40 percent in 0.02 s means a rate of 20 per second; here a frame lasts 0.05 s, and
    // 0.05 * 20 = 1 is the whole turn.
    PresentationScene scene(20.0);
    Corners car(scene);
    scene.Frames(1);
    EXPECT_LT(engine::Angle(car.carriers[0]->GetTransform().Rotation(), engine::Euler(0.0f, -90.0f, 0.0f)),
              0.01f);
}

TEST(SuspensionWheelBolideTest, TheTargetStaysUprightWhenTheReferencePointIsHigher) {
    PresentationScene scene(20.0);
    Corners car(scene);
    // Part minus reference point is (-0.15, -0.3, -0.15). Without its height that points along
    // (-1, 0, -1); with it, the part would tip downward.
    car.looks[0]->GetTransform().SetLocalPosition({0.15f, 0.3f, 0.15f});
    scene.Frames(1);
    const Vector3 forward = car.carriers[0]->GetTransform().Forward();
    EXPECT_NEAR(forward.y, 0.0f, 1e-5f);
    EXPECT_LT(engine::Angle(forward, Vector3(-1.0f, 0.0f, -1.0f)), 0.01f);
    EXPECT_NEAR(car.bolide->wheelTran.y, 0.0f, 1e-6f);
}

TEST(SuspensionWheelBolideTest, APartOnTheSameVerticalAsItsReferencePointKeepsItsRotation) {
    PresentationScene scene(20.0);
    Corners car(scene);
    // With the point straight above the wheel, dropping the height leaves a vector of zero length,
    // which gives no direction to face, so the 30 degree yaw must survive.
    car.looks[0]->GetTransform().SetLocalPosition({0.0f, 0.5f, 0.0f});
    const Quaternion rotation = engine::Euler(0.0f, 30.0f, 0.0f);
    car.carriers[0]->GetTransform().SetRotation(rotation);
    scene.Frames(2);
    EXPECT_LT(engine::Angle(car.carriers[0]->GetTransform().Rotation(), rotation), 0.01f);
    EXPECT_FALSE(std::isnan(car.carriers[0]->GetTransform().Rotation().w));
}

TEST(SuspensionWheelBolideTest, EmptyPlacementsAreSkipped) {
    PresentationScene scene(60.0);
    Corners car(scene);
    // Only one side of each pairing is cleared, so the left front part can still show that the
    // rest of the update runs.
    car.bolide->wheelBL = nullptr;
    car.bolide->susLook_FR = nullptr;
    const Vector3 carrierBL = car.carriers[2]->GetTransform().Position();
    scene.Frames(2);
    EXPECT_EQ(car.carriers[2]->GetTransform().Position(), carrierBL);
    EXPECT_EQ(car.carriers[1]->GetTransform().Rotation(), engine::kQuaternionIdentity);
    EXPECT_GT(TurnedDegrees(*car.carriers[0]), 1.0f);
}

}  // namespace
